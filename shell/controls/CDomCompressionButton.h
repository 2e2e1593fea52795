// CDomCompressionButton: steps the current symbol's DOM compression, the hiding of empty price levels.
// A left click asks the owner for one level more, a right click for one level less; the owner clamps the
// level and sets it back with SetState, and the face takes a sky-blue tint for the level (light for the
// compressed spread, deep for all empty levels compressed). Its hint names the compression.
#pragma once

#include <functional>

#include "shell/controls/ZHintedIconButton.h"

class CDomCompressionButton : public ZHintedIconButton {
public:
    static constexpr UINT kEnabledIcon = 26470;
    static constexpr UINT kDisabledIcon = 26471;
    // The compression levels the owner sets (the ladder's DOM compression modes).
    static constexpr int kNoCompression = 0;
    static constexpr int kSpreadCompressed = -1;
    static constexpr int kAllCompressed = -2;

    // callback(true) asks for one level more, callback(false) for one less; may be empty.
    explicit CDomCompressionButton(std::function<void(bool)> callback);

    // The owner invalidates the button afterwards.
    void SetState(int mode) override { state = mode; }
    int GetState() const override { return state; }

    // The face, frame and text roles take the tint of a compressed level; every other colour is the
    // button's.
    COLORREF GetColor(int role) override;

    BEGIN_MSG_MAP(CDomCompressionButton)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnHideHint)
        CHAIN_MSG_MAP(ZHintedIconButton)
    END_MSG_MAP()

private:
    std::wstring HintText(UINT drawState) override;
    // The command's argument: the left click's release asks for more, anything else for less.
    void OnCommand(int argument);

    std::function<void(bool)> callback;
    int state = kNoCompression;
};
