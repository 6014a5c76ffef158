#include "shell/color_choice.h"

#include "core/monitor_state.h"

#define CUSTOM_COLORS 16
#define WHITE         0x00FFFFFFL

void ChooseHeapColor(HWND hwnd, COLORREF& colour)
{
    COLORREF custom[CUSTOM_COLORS];
    CHOOSECOLOR cc;
    short i;

    // A white custom row every time: nothing is remembered between calls.
    for (i = 0; i < CUSTOM_COLORS; i++)
        custom[i] = WHITE;

    cc.lStructSize = CHOOSECOLOR_SIZE16;
    cc.hwndOwner = hwnd;
    cc.hInstance = NULL;
    cc.rgbResult = colour;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
    cc.lCustData = 0;
    cc.lpfnHook = NULL;
    cc.lpTemplateName = NULL;

    if (ChooseColor(&cc) == 0)
        return;

    // The colour already in use counts as a choice too.
    colour = cc.rgbResult;
    InvalidateRect(hwnd, NULL, TRUE);
    MonitorState.settingsChanged = 1;
}
