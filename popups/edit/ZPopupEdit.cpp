/*
 * The public shell of the editor: it checks the arguments, makes sure that a policy exists and
 * forwards the rest to CImpl. The signals live in CImpl and not in a run, so slots stay connected
 * from one Show to the next.
 */
#include "popups/edit/ZPopupEdit.h"

#include "platform/window/window.h"
#include "popups/edit/AppearancePolicies.h"
#include "popups/edit/ZPopupEditImpl.h"

namespace {

// Has to match the count of CDefaultAppearancePolicyImpl, because that policy is created only in
// the constructor, after the check.
constexpr int kDefaultSpareCells = 5;
constexpr int kMostSpareCells = 255;  // the text limit

}  // namespace

std::unique_ptr<ZPopupEdit> ZPopupEdit::CreateDefault(HWND parent, const std::wstring& caption,
                                                      std::unique_ptr<IAppearancePolicy> policy)
{
    const int spare = policy ? policy->GetSpareCellCount() : kDefaultSpareCells;
    if (!IsWindow(parent) || spare < 1 || spare > kMostSpareCells)
        return nullptr;  // the policy is deleted with the argument
    return std::make_unique<ZPopupEdit>(parent, caption, std::move(policy));
}

std::unique_ptr<ZPopupEdit> ZPopupEdit::CreateForSymbol(HWND parent, const std::wstring& caption)
{
    return CreateDefault(parent, caption, std::make_unique<CSymbolAppearancePolicyImpl>());
}

ZPopupEdit::ZPopupEdit(HWND parent, const std::wstring& caption, std::unique_ptr<IAppearancePolicy> policy)
    : impl_(std::make_unique<CImpl>(parent, caption,
                                    policy ? std::move(policy) : std::make_unique<CDefaultAppearancePolicyImpl>()))
{
}

// Stands here because unique_ptr needs the complete CImpl to delete it.
ZPopupEdit::~ZPopupEdit() = default;

void ZPopupEdit::Show(const std::wstring& text) { impl_->Show(text); }

void ZPopupEdit::Cancel() { impl_->Cancel(); }

bool ZPopupEdit::IsOpen() const { return impl_->IsOpen(); }

ZPopupEdit::ResizeSignalType& ZPopupEdit::ResizeSignal() { return impl_->resizeSignal; }

ZPopupEdit::CloseSignalType& ZPopupEdit::CloseSignal() { return impl_->closeSignal; }
