// Parsing the caption markup with the XML parser and loading the tree from the document.
#include <algorithm>
#include <bit>
#include <climits>
#include <cwctype>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>

#include "controls/ZLayout.h"
#include "platform/core/text.h"

using namespace xercesc;

namespace ZLayout {

namespace {

// The parser's library is set up once for the process and shut down at its end; the control's own
// start-up may set it up as well (the library counts).
class XmlLibrary {
public:
    XmlLibrary() { XMLPlatformUtils::Initialize(); }
    ~XmlLibrary() { XMLPlatformUtils::Terminate(); }
    XmlLibrary(const XmlLibrary&) = delete;
    XmlLibrary& operator=(const XmlLibrary&) = delete;
};

void EnsureXmlLibrary() { static XmlLibrary library; }

// Reports nothing: the parser's error count decides.
class SimpleErrorHandler : public ErrorHandler {
public:
    void warning(const SAXParseException&) override {}
    void error(const SAXParseException&) override {}
    void fatalError(const SAXParseException&) override {}
    void resetErrors() override {}
};

// Refuses every entity the parser would fetch (external DTD subsets, external entities): the markup
// never makes the parser open a file or a URL. A refused entity is a fatal parse error.
class RefusingEntityResolver : public XMLEntityResolver {
public:
    InputSource* resolveEntity(XMLResourceIdentifier*) override
    {
        throw SAXException("external entities are not allowed");
    }
};

// Captions use no entities of their own; a document that declares some may expand them only this
// often (a few nested declarations could otherwise expand to gigabytes).
constexpr XMLSize_t kEntityExpansionLimit = 64;

std::wstring Wide(const XMLCh* text)
{
    return text ? platform::WideFromUtf16(text, XMLString::stringLen(text)) : std::wstring();
}

bool NameIs(const DOMNode* node, const char16_t* name) { return XMLString::equals(node->getNodeName(), name); }

// The C runtime's wide-string integer conversion: leading white space, an optional sign, the leading
// digits; 0 without digits, saturated to the int range.
int ToInt(const std::wstring& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Reads attributes of one element, each with its default when missing.
class Attributes {
public:
    explicit Attributes(const DOMElement* element) : element_(element) {}

    int Int(const char16_t* name, int fallback) const
    {
        const DOMAttr* attribute = element_->getAttributeNode(name);
        return attribute ? ToInt(Wide(attribute->getValue())) : fallback;
    }
    bool Flag(const char16_t* name) const { return Int(name, 0) != 0; }
    std::wstring Text(const char16_t* name) const
    {
        const DOMAttr* attribute = element_->getAttributeNode(name);
        return attribute ? Wide(attribute->getValue()) : std::wstring();
    }

private:
    const DOMElement* element_;
};

template <typename Visit>
void ForEachElementChild(const DOMElement* element, Visit visit)
{
    for (DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling())
        if (node->getNodeType() == DOMNode::ELEMENT_NODE)
            visit(static_cast<const DOMElement*>(node));
}

const DOMElement* FirstElementChild(const DOMElement* element)
{
    for (DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling())
        if (node->getNodeType() == DOMNode::ELEMENT_NODE)
            return static_cast<const DOMElement*>(node);
    return nullptr;
}

[[noreturn]] void Throw(int code) { throw ZLayoutException{code}; }

// The spacing and the sizes the markup asks for, held to what a caption can use: rows at most 1024 pixels
// apart (the tallest a cell's font may be; any value below -1 means no spacing, as -1 does), and a
// cell's share of the room from nothing to all of it. A row spacing of a long run of digits would
// otherwise place the next row at the end of the int range.
constexpr int kMaxRowSpacing = 1024;
int RowSpacing(int value) { return std::clamp(value, -1, kMaxRowSpacing); }
int Percent(int value) { return std::clamp(value, 0, 100); }

}  // namespace

void ZGridLayout::Parse(const std::wstring& markup)
{
    EnsureXmlLibrary();
    SimpleErrorHandler errors;
    RefusingEntityResolver resolver;
    SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);

    XercesDOMParser parser;
    parser.setValidationScheme(XercesDOMParser::Val_Never);
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setValidationSchemaFullChecking(false);
    parser.setErrorHandler(&errors);
    // Nothing outside the markup is ever read.
    parser.setLoadExternalDTD(false);
    parser.setDisableDefaultEntityResolution(true);
    parser.setXMLEntityResolver(&resolver);
    parser.setSecurityManager(&security);
    parser.setCreateEntityReferenceNodes(false);

    const std::u16string units = platform::Utf16FromWide(markup);
    MemBufInputSource source(reinterpret_cast<const XMLByte*>(units.data()), units.size() * sizeof(char16_t),
                             "layoutXml", false);
    source.setEncoding(std::endian::native == std::endian::little ? u"UTF-16LE" : u"UTF-16BE");
    try {
        parser.parse(source);
    } catch (const XMLException&) {
        Throw(ZLayoutException::eParseError);
    } catch (const SAXException&) {
        Throw(ZLayoutException::eParseError);
    } catch (const DOMException&) {
        Throw(ZLayoutException::eParseError);
    } catch (const OutOfMemoryException&) {
        Throw(ZLayoutException::eParseError);
    }
    const DOMDocument* document = parser.getDocument();
    if (parser.getErrorCount() != 0 || !document || !document->getDocumentElement())
        Throw(ZLayoutException::eParseError);
    Load(document->getDocumentElement());
}

void ZGridLayout::Load(const DOMElement* element)
{
    Clear();
    if (!element)
        return;
    const Attributes attributes(element);
    autoUpdate = attributes.Flag(u"autoUpdate");
    rowSpacing = RowSpacing(attributes.Int(u"rowSpacing", -1));
    smartRowSpacing = attributes.Flag(u"smartRowSpacing");
    ForEachElementChild(element, [this](const DOMElement* row) { AddRow(row); });
}

void ZGridLayout::AddRow(const DOMElement* element)
{
    auto row = std::make_unique<ZGridRow>();
    row->Load(element);
    ForEachElementChild(element, [&](const DOMElement* cellElement) {
        auto cell = std::make_unique<ZGridCell>();
        cell->Load(cellElement);
        row->cells.push_back(std::move(cell));
    });
    const std::size_t cellCount = row->cells.size();
    rows.push_back(std::move(row));
    if (rows.size() > 1 && rows[rows.size() - 2]->cells.size() != cellCount)
        Throw(ZLayoutException::eCellCountMismatch);
}

void ZGridRow::Load(const DOMElement* element)
{
    if (!element)
        Throw(ZLayoutException::eNullElement);
}

void ZGridCell::Load(const DOMElement* element)
{
    if (!element)
        Throw(ZLayoutException::eNullElement);
    const Attributes attributes(element);
    fontScale = FontScale{attributes.Int(u"fontRatio", 100), attributes.Int(u"minFontSize", 5),
                          attributes.Int(u"maxFontSize", 20)};
    textWeight = attributes.Int(u"textWeight", 400);
    widthPercent = Percent(attributes.Int(u"width", 0));
    heightPercent = Percent(attributes.Int(u"height", 0));
    textFormat = static_cast<UINT>(attributes.Int(u"textFormat", 37));
    textColor = static_cast<COLORREF>(attributes.Int(u"textColor", -1));
    textMax = attributes.Text(u"textMax");
    fontFaceName = attributes.Text(u"fontFaceName");
    optional = attributes.Flag(u"optional");

    const DOMElement* first = FirstElementChild(element);
    if (first && NameIs(first, u"layout")) {
        layout = std::make_unique<ZGridLayout>();
        layout->Load(first);
        return;
    }
    const DOMNode* child = element->getFirstChild();
    if (child && child->getNodeType() == DOMNode::TEXT_NODE)
        text = Wide(child->getNodeValue());
}

}  // namespace ZLayout
