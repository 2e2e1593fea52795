// The DCs of windows (paint, client), the typed selections, the drag rectangle, the GDI wrappers, the
// application object with the resource search, image lists and the geometry classes.
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/png.h"
#include "platform/gdi/surface.h"
#include "platform/mfc/afx.h"
#include "platform/resources/library.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/support/temp_dir.h"

namespace vexa::test {
namespace {

using platform::gdi::LiveObjectCount;

// Paints its client area red with a CPaintDC.
class Painted : public CWnd {
public:
    int paints = 0;

protected:
    afx_msg void OnPaint()
    {
        // The CPaintDC lives for the whole handler. Its constructor begins the paint and so
        // validates the window; without it WM_PAINT would keep coming and the count of one paint
        // in the test would not hold.
        CPaintDC dc(this);
        ++paints;
        CBrush red(RGB(255, 0, 0));
        CRect client;
        GetClientRect(&client);
        dc.FillRect(&client, &red);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
        // SelectObject returns the pen that was in the DC. It has to go back before the handler
        // ends: locals die in reverse order, so pen is destroyed before dc and would otherwise be
        // deleted while still selected.
        CPen* previous = dc.SelectObject(&pen);
        dc.MoveTo(0, 5);
        dc.LineTo(10, 5);
        dc.SelectObject(previous);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Painted, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

COLORREF Pixel(CWnd& wnd, int x, int y)
{
    // Each read opens its own client DC and releases it on return, so reading pixels leaves
    // nothing behind for the object count at the end of the test.
    CClientDC dc(&wnd);
    return dc.GetPixel(x, y);
}

TEST_F(WindowTest, WindowDcsPaintAndReadTheWindow)
{
    // Taken before the inner scope opens, so that the comparison after it covers the window, its
    // paint objects and the DCs together.
    const std::size_t objects = LiveObjectCount();
    {
        Painted wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
        platform::PumpMessages();
        EXPECT_EQ(wnd.paints, 1);
        EXPECT_EQ(Pixel(wnd, 20, 20), RGB(255, 0, 0));
        // The line covers x 0 to 9 in row 5, so 3 lies on it and 10 is the first pixel past it.
        EXPECT_EQ(Pixel(wnd, 3, 5), RGB(0, 0, 255));
        EXPECT_EQ(Pixel(wnd, 10, 5), RGB(255, 0, 0));  // the line's end is not drawn

        // The drag rectangle inverts a frame and takes it away again.
        CClientDC dc(&wnd);
        const CRect frame(5, 5, 25, 20);
        // With no previous rectangle there is nothing to take away, so this call only inverts the
        // new frame.
        dc.DrawDragRect(&frame, CSize(2, 2), nullptr, CSize(0, 0));
        EXPECT_NE(dc.GetPixel(5, 5), RGB(255, 0, 0));
        EXPECT_NE(dc.GetPixel(6, 5), dc.GetPixel(5, 5));  // the halftone checkerboard
        EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 0, 0));   // inside the frame
        const CRect moved(7, 5, 27, 20);
        // The caller hands back the last rectangle and thickness, as inverting the same pixels
        // again is what restores them. The left side moves from x 5-6 to x 7-8, so in row 10 pixel
        // 5 turns red again and pixel 7, until now inside the frame, changes.
        dc.DrawDragRect(&moved, CSize(2, 2), &frame, CSize(2, 2));
        EXPECT_EQ(dc.GetPixel(5, 10), RGB(255, 0, 0));  // the old frame's left side is gone
        EXPECT_NE(dc.GetPixel(7, 10), RGB(255, 0, 0));
        // An empty rectangle draws no new frame, which makes this the way to end a drag: only the
        // last frame is inverted back.
        dc.DrawDragRect(CRect(), CSize(0, 0), &moved, CSize(2, 2));
        EXPECT_EQ(dc.GetPixel(7, 10), RGB(255, 0, 0));
        EXPECT_EQ(CDC::FromHandle(dc.m_hDC), CDC::FromHandle(dc.m_hDC));
        EXPECT_EQ(dc.GetWindow(), &wnd);
    }
    EXPECT_EQ(LiveObjectCount(), objects);  // pens, brushes and DCs all went
}

TEST(ClassLibraryGdi, WrappersOwnTheirObjectsAndTemporaryOnesDoNot)
{
    const std::size_t objects = LiveObjectCount();
    // Declared outside the scope because this raw brush must outlive the wrappers to show which of
    // them delete their object.
    HGDIOBJ kept = nullptr;
    {
        CBrush brush(RGB(1, 2, 3));
        CRgn region;
        ASSERT_TRUE(region.CreateRectRgn(0, 0, 10, 10));
        CRgn other;
        other.CreateRectRgn(5, 5, 20, 20);
        // The two squares overlap only between 5 and 10, so their union has steps and is no plain
        // rectangle. The bounding box below still spans both, from 0 to 20.
        EXPECT_EQ(region.CombineRgn(&region, &other, RGN_OR), COMPLEXREGION);
        EXPECT_TRUE(region.PtInRegion(15, 15));
        CRect box;
        region.GetRgnBox(&box);
        EXPECT_EQ(box, CRect(0, 0, 20, 20));
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(80, L"Tahoma"));
        LOGFONTW lf{};
        font.GetLogFont(&lf);
        // The size is given in tenths of a point: 80 is 8 points, and 8 * 96 / 72 = 10.67 rounds
        // to 11. The minus sign marks a character height rather than a cell height.
        EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dpi
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(4, 3, 1, 32, nullptr));
        BITMAP info{};
        bitmap.GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, 4);
        // A temporary wrapper of a handle leaves the object alone.
        kept = CreateSolidBrush(RGB(9, 9, 9));
        EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(kept))->m_hObject, kept);
        EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(kept)), CBrush::FromHandle(static_cast<HBRUSH>(kept)));
    }
    // The one object more is the kept brush; the brush, regions, font and bitmap of the scope went
    // with their wrappers.
    EXPECT_EQ(LiveObjectCount(), objects + 1);
    EXPECT_TRUE(DeleteObject(kept));
    EXPECT_EQ(LiveObjectCount(), objects);
}

class App : public COleControlModule {
public:
    int inits = 0;
    int exits = 0;
    BOOL InitInstance() override
    {
        ++inits;
        return TRUE;
    }
    int ExitInstance() override
    {
        ++exits;
        return 0;
    }
};

TEST(ClassLibraryApp, TheApplicationStartsWithItsModuleAndTheSearchFindsResources)
{
    TempDir dir;
    platform::ResourceFileWriter texts;
    texts.AddString(1, L"texts");
    ASSERT_TRUE(texts.WriteTo(dir / "texts.res"));
    platform::ResourceFileWriter images;
    // The width of 3 is checked again after LoadBitmap, which ties the loaded bitmap to this
    // picture.
    platform::gdi::Surface picture(3, 2, 32);
    images.Add(platform::ResourceType::Bitmap, 4042, platform::gdi::EncodePng(picture, false));
    ASSERT_TRUE(images.WriteTo(dir / "images.res"));
    const HMODULE first = LoadLibraryW((dir / "texts.res").wstring().c_str());
    const HMODULE second = LoadLibraryW((dir / "images.res").wstring().c_str());
    {
        // Constructing the object is enough to make it the current application, and its
        // destruction clears that again, as the check after the scope shows.
        App app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetThread()->m_pMainWnd, nullptr);
        ASSERT_TRUE(AfxDllProcessAttach(first));
        EXPECT_EQ(app.inits, 1);
        EXPECT_EQ(AfxGetInstanceHandle(), first);
        {
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            EXPECT_EQ(AfxGetResourceHandle(), first);
        }
        // The search falls back to the module's own handle when nothing holds the resource, so a
        // non-null result does not prove that the resource exists.
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(4042), RT_BITMAP), first);  // held nowhere
        AfxAddResourceModule(second);
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(4042), RT_BITMAP), second);
        CBitmap skin;
        ASSERT_TRUE(skin.LoadBitmap(4042));
        BITMAP info{};
        skin.GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, 3);
        // The module leaves the search before FreeLibrary below, so that no later search meets a
        // freed handle.
        AfxRemoveResourceModule(second);
        AfxDllProcessDetach();
        EXPECT_EQ(app.exits, 1);
        // The resource handle is global state and would otherwise still name the first module
        // after it is freed.
        AfxSetResourceHandle(nullptr);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    FreeLibrary(first);
    FreeLibrary(second);
}

TEST_F(WindowTest, ImageListsAndGeometry)
{
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32, 1, 1));
    CBitmap bitmap;
    bitmap.CreateBitmap(16, 8, 1, 32, nullptr);
    // The strip is 16 wide and an image 8, so one Add makes two images and returns the index of
    // the first, 0.
    EXPECT_EQ(list.Add(&bitmap, static_cast<CBitmap*>(nullptr)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);

    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    r.DeflateRect(5, 5);
    EXPECT_EQ(r, CRect(15, 25, 105, 65));
    EXPECT_EQ(r + CPoint(1, 1), CRect(16, 26, 106, 66));
    // The intersection takes the larger left and top and the smaller right and bottom: 15 and 25
    // from r, 20 and 30 from the other.
    EXPECT_EQ((r & CRect(0, 0, 20, 30)), CRect(15, 25, 20, 30));
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
    // The packed halves are read back as signed 16-bit values; read as unsigned, -3 would come out
    // as 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(-3, 4)), CPoint(-3, 4));
}

}  // namespace
}  // namespace vexa::test
