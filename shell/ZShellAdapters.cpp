#include "shell/ZShellAdapters.h"

// The tab row's flag carries no modifier keys: the key event holds those held now.
void CUpperTabOperImpl::OnKeyDown(int key, bool) { shell_.OnGridKeyDown({key, ZModifierKeys::HeldNow()}); }

void CUpperTabOperImpl::OnKeyUp(int key, bool) { shell_.OnGridKeyUp({key, ZModifierKeys::HeldNow()}); }

void CUpperTabOperImpl::ReturnFocus(bool flag) { shell_.FocusMainGrid(flag); }

void CUpperTabOperImpl::ChangeSymbol(const std::wstring& symbol) { shell_.ChangeViewSymbol(symbol); }

void CUpperTabOperImpl::OnTabSwitching() { shell_.OnTabSwitching(); }

void CControlOperImpl::OnPositionClicked(bool clicked) { shell_.FocusMainGrid(clicked); }
