/*
 * win16.h - the 16-bit Windows 3.1 programming interface as Heapdial sees it.
 *
 * Everything the program calls, with the widths of 16-bit Windows: BOOL, UINT,
 * WORD, WPARAM and every handle are 16 bits; LONG, DWORD, LPARAM, LRESULT and
 * COLORREF are 32. Where Windows 3.1 declared "int" this file says "short".
 *
 * Only #define lines stand outside the RC_INVOKED guard, so the resource
 * compiler can take its constants from here too.
 */
#ifndef HEAPDIAL_WIN16_H
#define HEAPDIAL_WIN16_H

/* High byte is the major version, low byte the minor: 0x03 and 0x0A give 3.10. GetVersion packs
   its low word the other way round, major in the low byte, so swap the bytes before comparing the
   two. */
#define WINVER 0x030A

#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define EXPORT
/* The words above this line, from FAR to EXPORT, expand to nothing: pointers are flat and
   functions take the compiler's default calling convention. They stay in the declarations so that
   code written for 16-bit Windows compiles unchanged. */
#define CONST const
#define VOID void

#define FALSE 0
/* BOOL is 16 bits wide, so a flag from the upper half of a DWORD is lost when stored in one: style
   & WS_VISIBLE is 0x10000000, whose low word is 0. Write (style & WS_VISIBLE) != 0 instead. Test
   results against FALSE rather than TRUE, since a true result may be another nonzero number. */
#define TRUE 1

/* ---- Resource types and ids -------------------------------------------- */

#define RT_CURSOR       1
/* The RT_ values are bare integers so that the resource compiler can read them. FindResource takes
   its type as an LPCSTR, so C++ code passes MAKEINTRESOURCE(RT_BITMAP). */
#define RT_BITMAP       2
#define RT_ICON         3
#define RT_MENU         4
#define RT_DIALOG       5
#define RT_STRING       6
#define RT_FONTDIR      7
#define RT_FONT         8
#define RT_ACCELERATOR  9
#define RT_RCDATA       10
/* A group type is the number of its single-image type plus 11: RT_CURSOR 1 gives 12, RT_ICON 3
   gives 14. The group is the directory that an icon or cursor id names; the images are separate
   resources. */
#define RT_GROUP_CURSOR 12
#define RT_GROUP_ICON   14
#define RT_VERSION      16

#define VS_VERSION_INFO      1
#define VS_FFI_SIGNATURE     0xFEEF04BDL
#define VS_FFI_STRUCVERSION  0x00010000L
/* Covers the six VS_FF_ flags below: 0x01 + 0x02 + 0x04 + 0x08 + 0x10 + 0x20 = 0x3F. A new flag
   has to widen this mask, or readers of the version block will treat its bit as not valid. */
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VS_FF_DEBUG          0x00000001L
#define VS_FF_PRERELEASE     0x00000002L
#define VS_FF_PATCHED        0x00000004L
#define VS_FF_PRIVATEBUILD   0x00000008L
#define VS_FF_INFOINFERRED   0x00000010L
#define VS_FF_SPECIALBUILD   0x00000020L
#define VOS_UNKNOWN          0x00000000L
#define VOS__WINDOWS16       0x00000001L
#define VOS_DOS_WINDOWS16    0x00010001L
#define VFT_UNKNOWN          0x00000000L
#define VFT_APP              0x00000001L
#define VFT_DLL              0x00000002L
#define VFT2_UNKNOWN         0x00000000L

/* These serve both as dialog button ids and as MessageBox results. The dialog manager turns Enter
   and Escape into IDOK and IDCANCEL commands, so a dialog can receive those two ids even without
   buttons that carry them. */
#define IDOK     1
#define IDCANCEL 2
#define IDABORT  3
#define IDRETRY  4
#define IDIGNORE 5
#define IDYES    6
#define IDNO     7

/* ---- Window styles ----------------------------------------------------- */

#define WS_OVERLAPPED    0x00000000L
/* This is the top bit, so a style kept in a signed LONG, as in CREATESTRUCT, is negative when it
   is set. Test it with &, or convert the style to DWORD before comparing whole values. */
#define WS_POPUP         0x80000000L
#define WS_CHILD         0x40000000L
#define WS_MINIMIZE      0x20000000L
#define WS_VISIBLE       0x10000000L
#define WS_DISABLED      0x08000000L
#define WS_CLIPSIBLINGS  0x04000000L
#define WS_CLIPCHILDREN  0x02000000L
#define WS_MAXIMIZE      0x01000000L
/* Two bits, WS_BORDER | WS_DLGFRAME. A plain & is nonzero for a window that has just a border, so
   a caption test must read (style & WS_CAPTION) == WS_CAPTION. */
#define WS_CAPTION       0x00C00000L
#define WS_BORDER        0x00800000L
#define WS_DLGFRAME      0x00400000L
#define WS_VSCROLL       0x00200000L
#define WS_HSCROLL       0x00100000L
#define WS_SYSMENU       0x00080000L
#define WS_THICKFRAME    0x00040000L
/* Shares its bit with WS_MINIMIZEBOX, as WS_TABSTOP does with WS_MAXIMIZEBOX. Controls in a dialog
   read the bits as group and tab stop, framed top-level windows as caption buttons, so the style
   word cannot be understood without knowing the kind of window. */
#define WS_GROUP         0x00020000L
#define WS_TABSTOP       0x00010000L
#define WS_MINIMIZEBOX   0x00020000L
#define WS_MAXIMIZEBOX   0x00010000L
#define WS_ICONIC        WS_MINIMIZE
/* Works out to 0x00CF0000. WS_OVERLAPPED adds nothing to it, being 0, which also means that an
   overlapped window is recognised by the absence of WS_POPUP and WS_CHILD and not by a bit of its
   own. */
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW   (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW   WS_CHILD

#define WS_EX_DLGMODALFRAME  0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST        0x00000008L

#define DS_ABSALIGN   0x01L
#define DS_SYSMODAL   0x02L
#define DS_LOCALEDIT  0x20L
#define DS_SETFONT    0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG  0x100L

#define SS_LEFT        0x00000000L
#define SS_CENTER      0x00000001L
#define SS_RIGHT       0x00000002L
/* The SS_ values up to SS_LEFTNOWORDWRAP are numbers, not flags: SS_ICON is 3, the same as
   SS_CENTER | SS_RIGHT. Give a static control one of them and compare the low bits as a whole.
   SS_NOPREFIX is a separate bit that can be added. */
#define SS_ICON        0x00000003L
#define SS_BLACKRECT   0x00000004L
#define SS_GRAYRECT    0x00000005L
#define SS_WHITERECT   0x00000006L
#define SS_BLACKFRAME  0x00000007L
#define SS_GRAYFRAME   0x00000008L
#define SS_WHITEFRAME  0x00000009L
#define SS_SIMPLE      0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_NOPREFIX    0x00000080L

#define BS_PUSHBUTTON      0x00000000L
#define BS_DEFPUSHBUTTON   0x00000001L
#define BS_CHECKBOX        0x00000002L
/* Button kinds are numbers in the low four bits: BS_AUTOCHECKBOX, 3, is also BS_DEFPUSHBUTTON |
   BS_CHECKBOX. Compare style & 0x0F with a kind; BS_LEFTTEXT lies outside that nibble and may be
   combined with it. */
#define BS_AUTOCHECKBOX    0x00000003L
#define BS_RADIOBUTTON     0x00000004L
#define BS_3STATE          0x00000005L
#define BS_AUTO3STATE      0x00000006L
#define BS_GROUPBOX        0x00000007L
#define BS_USERBUTTON      0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW       0x0000000BL
#define BS_LEFTTEXT        0x00000020L

#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

/* ---- Class styles ------------------------------------------------------ */

#define CS_VREDRAW         0x0001
#define CS_HREDRAW         0x0002
/* Without this style the window's class gets a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK. */
#define CS_DBLCLKS         0x0008
#define CS_OWNDC           0x0020
#define CS_CLASSDC         0x0040
#define CS_PARENTDC        0x0080
#define CS_NOCLOSE         0x0200
#define CS_SAVEBITS        0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS     0x4000

/* ---- Window messages --------------------------------------------------- */

#define WM_NULL             0x0000
#define WM_CREATE           0x0001
#define WM_DESTROY          0x0002
#define WM_MOVE             0x0003
#define WM_SIZE             0x0005
#define WM_ACTIVATE         0x0006
#define WM_SETFOCUS         0x0007
#define WM_KILLFOCUS        0x0008
#define WM_ENABLE           0x000A
#define WM_SETREDRAW        0x000B
#define WM_SETTEXT          0x000C
#define WM_GETTEXT          0x000D
#define WM_GETTEXTLENGTH    0x000E
#define WM_PAINT            0x000F
#define WM_CLOSE            0x0010
#define WM_QUERYENDSESSION  0x0011
#define WM_QUIT             0x0012
#define WM_QUERYOPEN        0x0013
#define WM_ERASEBKGND       0x0014
#define WM_SYSCOLORCHANGE   0x0015
#define WM_ENDSESSION       0x0016
#define WM_SHOWWINDOW       0x0018
/* One message serves the various control kinds in 16-bit Windows. wParam is the device context,
   LOWORD(lParam) the control and HIWORD(lParam) one of the CTLCOLOR_ codes; the brush handle goes
   back as the result. */
#define WM_CTLCOLOR         0x0019
#define WM_ACTIVATEAPP      0x001C
#define WM_CANCELMODE       0x001F
#define WM_SETCURSOR        0x0020
#define WM_MOUSEACTIVATE    0x0021
#define WM_GETMINMAXINFO    0x0024
#define WM_PAINTICON        0x0026
#define WM_ICONERASEBKGND   0x0027
#define WM_NEXTDLGCTL       0x0028
#define WM_DRAWITEM         0x002B
#define WM_SETFONT          0x0030
#define WM_GETFONT          0x0031
#define WM_QUERYDRAGICON    0x0037
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE         0x0081
#define WM_NCDESTROY        0x0082
#define WM_NCCALCSIZE       0x0083
#define WM_NCHITTEST        0x0084
#define WM_NCPAINT          0x0085
#define WM_NCACTIVATE       0x0086
#define WM_GETDLGCODE       0x0087
#define WM_NCMOUSEMOVE      0x00A0
#define WM_NCLBUTTONDOWN    0x00A1
#define WM_NCLBUTTONUP      0x00A2
#define WM_NCLBUTTONDBLCLK  0x00A3
#define WM_NCRBUTTONDOWN    0x00A4
#define WM_NCRBUTTONUP      0x00A5
#define WM_KEYDOWN          0x0100
#define WM_KEYUP            0x0101
#define WM_CHAR             0x0102
#define WM_SYSKEYDOWN       0x0104
#define WM_SYSKEYUP         0x0105
#define WM_SYSCHAR          0x0106
#define WM_INITDIALOG       0x0110
/* With a 16-bit WPARAM, the id fills wParam alone. LOWORD(lParam) is the control's handle and
   HIWORD(lParam) its notification code. A menu choice has 0 in LOWORD(lParam), which is what tells
   it from a button click, because BN_CLICKED is 0 as well. */
#define WM_COMMAND          0x0111
#define WM_SYSCOMMAND       0x0112
#define WM_TIMER            0x0113
/* wParam holds an SB_ code. For the two thumb codes LOWORD(lParam) is the position, and
   HIWORD(lParam) is the scroll bar control, or 0 for the window's own bar. Read the position as a
   short if the range can go below zero. */
#define WM_HSCROLL          0x0114
#define WM_VSCROLL          0x0115
#define WM_INITMENU         0x0116
#define WM_INITMENUPOPUP    0x0117
#define WM_MENUSELECT       0x011F
#define WM_MENUCHAR         0x0120
#define WM_ENTERIDLE        0x0121
#define MSGF_DIALOGBOX      0
#define MSGF_MENU           2
#define WM_MOUSEMOVE        0x0200
#define WM_LBUTTONDOWN      0x0201
#define WM_LBUTTONUP        0x0202
#define WM_LBUTTONDBLCLK    0x0203
#define WM_RBUTTONDOWN      0x0204
#define WM_RBUTTONUP        0x0205
#define WM_RBUTTONDBLCLK    0x0206
#define WM_PARENTNOTIFY     0x0210
#define WM_ENTERMENULOOP    0x0211
#define WM_EXITMENULOOP     0x0212
#define WM_USER             0x0400

/* The DM_, BM_ and STM_ messages start from the same WM_USER base, so their numbers collide:
   DM_GETDEFID, BM_GETCHECK and STM_SETICON are 0x0400 alike. The class of the receiving window
   decides the meaning, so send them just to a window of the right kind. A private message for a
   dialog must keep clear of the two DM_ numbers. */
#define DM_GETDEFID   (WM_USER + 0)
#define DM_SETDEFID   (WM_USER + 1)
#define BM_GETCHECK   (WM_USER + 0)
#define BM_SETCHECK   (WM_USER + 1)
#define BM_GETSTATE   (WM_USER + 2)
#define BM_SETSTATE   (WM_USER + 3)
#define BM_SETSTYLE   (WM_USER + 4)
#define STM_SETICON   (WM_USER + 0)
#define STM_GETICON   (WM_USER + 1)

#define BN_CLICKED  0
/* Marks a successful answer to DM_GETDEFID: it stands in the high word of the result, with the
   default button's id in the low word. A result of 0 means the dialog has no default button. */
#define DC_HASDEFID 0x534B

#define WA_INACTIVE    0
#define WA_ACTIVE      1
#define WA_CLICKACTIVE 2

/* The wParam of WM_SIZE. The new client width and height come in LOWORD(lParam) and
   HIWORD(lParam); for SIZE_MINIMIZED they do not describe a usable layout area. */
#define SIZE_RESTORED  0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

/* Bits found in wParam of the client-area mouse messages. The pointer position is in lParam, and
   its halves must be read as short: while the mouse is captured, x = -3 arrives as 0xFFFD, which
   LOWORD alone reads as 65533. */
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT   0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define CTLCOLOR_MSGBOX    0
#define CTLCOLOR_EDIT      1
#define CTLCOLOR_LISTBOX   2
#define CTLCOLOR_BTN       3
#define CTLCOLOR_DLG       4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC    6

#define DLGC_WANTARROWS      0x0001
#define DLGC_WANTTAB         0x0002
#define DLGC_WANTALLKEYS     0x0004
/* The same bit as DLGC_WANTALLKEYS, under a second name. Code cannot tell which of the two a
   control answered with. */
#define DLGC_WANTMESSAGE     0x0004
#define DLGC_HASSETSEL       0x0008
#define DLGC_DEFPUSHBUTTON   0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON     0x0040
#define DLGC_WANTCHARS       0x0080
#define DLGC_STATIC          0x0100
#define DLGC_BUTTON          0x2000

/* ---- System commands and hit-test codes -------------------------------- */

#define SC_SIZE       0xF000
/* The low four bits of wParam in WM_SYSCOMMAND belong to Windows, so compare after masking: 0xF012
   & 0xFFF0 = 0xF010, which is SC_MOVE. Commands a program adds to the system menu should lie below
   0xF000 and leave their own low four bits clear. */
#define SC_MOVE       0xF010
#define SC_MINIMIZE   0xF020
#define SC_MAXIMIZE   0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE      0xF060
#define SC_VSCROLL    0xF070
#define SC_HSCROLL    0xF080
#define SC_MOUSEMENU  0xF090
#define SC_KEYMENU    0xF100
#define SC_ARRANGE    0xF110
#define SC_RESTORE    0xF120
#define SC_TASKLIST   0xF130
#define SC_ICON       SC_MINIMIZE
#define SC_ZOOM       SC_MAXIMIZE

#define HTERROR       (-2)
/* HTERROR and HTTRANSPARENT are negative. They survive in the signed 32-bit LRESULT but turn into
   65534 and 65535 in a WORD or WPARAM, so cast back to short before comparing there. */
#define HTTRANSPARENT (-1)
#define HTNOWHERE     0
#define HTCLIENT      1
#define HTCAPTION     2
#define HTSYSMENU     3
#define HTGROWBOX     4
#define HTSIZE        HTGROWBOX
#define HTMENU        5
#define HTHSCROLL     6
#define HTVSCROLL     7
#define HTREDUCE      8
#define HTMINBUTTON   HTREDUCE
#define HTZOOM        9
#define HTMAXBUTTON   HTZOOM
/* The codes from here to HTBOTTOMRIGHT run without a gap, 10 to 17, so one range test recognises a
   sizing edge or corner. HTBORDER, 18, is outside it: that is the edge of a window that cannot be
   sized. */
#define HTLEFT        10
#define HTRIGHT       11
#define HTTOP         12
#define HTTOPLEFT     13
#define HTTOPRIGHT    14
#define HTBOTTOM      15
#define HTBOTTOMLEFT  16
#define HTBOTTOMRIGHT 17
#define HTBORDER      18

/* ---- ShowWindow, SetWindowPos, window words ---------------------------- */

#define SW_HIDE            0
#define SW_SHOWNORMAL      1
#define SW_NORMAL          1
#define SW_SHOWMINIMIZED   2
#define SW_SHOWMAXIMIZED   3
#define SW_MAXIMIZE        3
#define SW_SHOWNOACTIVATE  4
#define SW_SHOW            5
#define SW_MINIMIZE        6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA          8
#define SW_RESTORE         9

/* The SWP_NO flags switch parts of the call off, so flags of 0 move, size, reorder and activate
   the window at once. To change the Z order alone, pass SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE,
   0x0013; the coordinate arguments are then ignored. */
#define SWP_NOSIZE         0x0001
#define SWP_NOMOVE         0x0002
#define SWP_NOZORDER       0x0004
#define SWP_NOREDRAW       0x0008
#define SWP_NOACTIVATE     0x0010
#define SWP_FRAMECHANGED   0x0020
#define SWP_DRAWFRAME      SWP_FRAMECHANGED
#define SWP_SHOWWINDOW     0x0040
#define SWP_HIDEWINDOW     0x0080
#define SWP_NOCOPYBITS     0x0100
#define SWP_NOOWNERZORDER  0x0200

/* Negative offsets reach Windows' own fields; offsets from 0 up address the cbWndExtra bytes of
   the class. The prefix gives the width: GWL_ goes with GetWindowLong and SetWindowLong, GWW_ with
   GetWindowWord and SetWindowWord, whose WORD is enough for a handle or an id. */
#define GWL_WNDPROC    (-4)
#define GWW_HINSTANCE  (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID         (-12)
#define GWL_STYLE      (-16)
#define GWL_EXSTYLE    (-20)

/* The cast makes this -32768, the value a short parameter or field really holds. A bare 0x8000 is
   the int 32768 and would not compare equal to it. */
#define CW_USEDEFAULT ((short)0x8000)

/* ---- System metrics ---------------------------------------------------- */

#define SM_CXSCREEN        0
#define SM_CYSCREEN        1
#define SM_CXVSCROLL       2
#define SM_CYHSCROLL       3
#define SM_CYCAPTION       4
#define SM_CXBORDER        5
#define SM_CYBORDER        6
#define SM_CXDLGFRAME      7
#define SM_CYDLGFRAME      8
#define SM_CYVTHUMB        9
#define SM_CXHTHUMB        10
#define SM_CXICON          11
#define SM_CYICON          12
#define SM_CXCURSOR        13
#define SM_CYCURSOR        14
#define SM_CYMENU          15
#define SM_CXFULLSCREEN    16
#define SM_CYFULLSCREEN    17
#define SM_CYKANJIWINDOW   18
#define SM_MOUSEPRESENT    19
#define SM_CYVSCROLL       20
#define SM_CXHSCROLL       21
#define SM_DEBUG           22
#define SM_SWAPBUTTON      23
#define SM_CXMIN           28
#define SM_CYMIN           29
#define SM_CXSIZE          30
#define SM_CYSIZE          31
#define SM_CXFRAME         32
#define SM_CYFRAME         33
#define SM_CXMINTRACK      34
#define SM_CYMINTRACK      35
#define SM_CXDOUBLECLK     36
#define SM_CYDOUBLECLK     37
#define SM_CXICONSPACING   38
#define SM_CYICONSPACING   39
#define SM_MENUDROPALIGNMENT 40
#define SM_PENWINDOWS      41
#define SM_DBCSENABLED     42
/* One past the last index above, 42. The numbering skips from 23 to 28, so a loop up to this bound
   also meets indexes that have no name here. */
#define SM_CMETRICS        43

/* ---- Menus ------------------------------------------------------------- */

#define MF_INSERT          0x0000
/* Several MF_ values share a bit: 0x0080 is MF_CHANGE, MF_HILITE and MF_END, 0x0100 is MF_APPEND
   and MF_OWNERDRAW, 0x0200 is MF_DELETE and MF_USECHECKBITMAPS. What such a bit says depends on
   the call or record it stands in. */
#define MF_CHANGE          0x0080
#define MF_APPEND          0x0100
#define MF_DELETE          0x0200
#define MF_REMOVE          0x1000
/* Zero, like MF_ENABLED, MF_UNCHECKED and MF_STRING, so it acts as the default and cannot be found
   with &. Test for the opposite bit instead, here MF_BYPOSITION. Leaving that bit out makes a menu
   call read a position as a command id. */
#define MF_BYCOMMAND       0x0000
#define MF_BYPOSITION      0x0400
#define MF_SEPARATOR       0x0800
#define MF_ENABLED         0x0000
#define MF_GRAYED          0x0001
#define MF_DISABLED        0x0002
#define MF_UNCHECKED       0x0000
#define MF_CHECKED         0x0008
#define MF_USECHECKBITMAPS 0x0200
#define MF_STRING          0x0000
#define MF_BITMAP          0x0004
#define MF_OWNERDRAW       0x0100
#define MF_POPUP           0x0010
#define MF_MENUBARBREAK    0x0020
#define MF_MENUBREAK       0x0040
#define MF_UNHILITE        0x0000
#define MF_HILITE          0x0080
#define MF_SYSMENU         0x2000
#define MF_HELP            0x4000
#define MF_MOUSESELECT     0x8000
#define MF_END             0x0080

/* ---- Message boxes, beeps ---------------------------------------------- */

#define MB_OK               0x0000
#define MB_OKCANCEL         0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL      0x0003
#define MB_YESNO            0x0004
#define MB_RETRYCANCEL      0x0005
/* A message box style is made of four-bit fields: buttons, icon, default button. MB_YESNO |
   MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124, and masking with this gives 0x0004. Mask before
   comparing, since MB_ICONEXCLAMATION, 0x30, contains the bits of both MB_ICONHAND and
   MB_ICONQUESTION. */
#define MB_TYPEMASK         0x000F
#define MB_ICONHAND         0x0010
#define MB_ICONSTOP         MB_ICONHAND
#define MB_ICONQUESTION     0x0020
#define MB_ICONEXCLAMATION  0x0030
#define MB_ICONASTERISK     0x0040
#define MB_ICONINFORMATION  MB_ICONASTERISK
#define MB_ICONMASK         0x00F0
#define MB_DEFBUTTON1       0x0000
#define MB_DEFBUTTON2       0x0100
#define MB_DEFBUTTON3       0x0200
#define MB_DEFMASK          0x0F00
#define MB_APPLMODAL        0x0000
#define MB_SYSTEMMODAL      0x1000
#define MB_TASKMODAL        0x2000

/* ---- Scroll bars ------------------------------------------------------- */

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL  2
#define SB_BOTH 3

/* The codes have vertical names but also arrive with WM_HSCROLL, where up means left and down
   means right. SB_THUMBTRACK repeats during a drag, SB_THUMBPOSITION comes when the thumb is let
   go, and SB_ENDSCROLL closes the series without asking for a movement. */
#define SB_LINEUP        0
#define SB_LINEDOWN      1
#define SB_PAGEUP        2
#define SB_PAGEDOWN      3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK    5
#define SB_TOP           6
#define SB_BOTTOM        7
#define SB_ENDSCROLL     8

/* ---- Virtual keys ------------------------------------------------------ */

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL  0x03
#define VK_BACK    0x08
#define VK_TAB     0x09
#define VK_RETURN  0x0D
#define VK_SHIFT   0x10
#define VK_CONTROL 0x11
#define VK_MENU    0x12
#define VK_ESCAPE  0x1B
#define VK_SPACE   0x20
#define VK_PRIOR   0x21
#define VK_NEXT    0x22
#define VK_END     0x23
#define VK_HOME    0x24
#define VK_LEFT    0x25
#define VK_UP      0x26
#define VK_RIGHT   0x27
#define VK_DOWN    0x28
/* Function keys are numbered in sequence, Fn being VK_F1 + n - 1: F4 is 0x70 + 3 = 0x73. F10
   reaches a window as WM_SYSKEYDOWN rather than WM_KEYDOWN, because it activates the menu bar. */
#define VK_F1      0x70
#define VK_F4      0x73
#define VK_F10     0x79

/* ---- Global memory, resources ------------------------------------------ */

#define GMEM_FIXED       0x0000
#define GMEM_MOVEABLE    0x0002
#define GMEM_NOCOMPACT   0x0010
#define GMEM_NODISCARD   0x0020
#define GMEM_ZEROINIT    0x0040
#define GMEM_MODIFY      0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED  0x1000
#define GMEM_SHARE       0x2000
#define GMEM_DDESHARE    0x2000
#define GMEM_NOTIFY      0x4000
/* GHND is 0x0042 and gives a handle that needs GlobalLock before use. GPTR is 0x0040, as
   GMEM_FIXED is 0. Both clear the new block; without GMEM_ZEROINIT its contents are undefined. */
#define GHND             (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR             (GMEM_FIXED | GMEM_ZEROINIT)

#define GFSR_SYSTEMRESOURCES 0x0000
#define GFSR_GDIRESOURCES    0x0001
#define GFSR_USERRESOURCES   0x0002

/* ---- GDI --------------------------------------------------------------- */

#define WHITE_BRUSH         0
/* GetStockObject takes these numbers and returns an HGDIOBJ. Storing the result as a brush, pen or
   font needs a cast such as (HBRUSH), because the narrowing constructor of Win16Handle is
   explicit. Stock objects belong to the system and need no DeleteObject. */
#define LTGRAY_BRUSH        1
#define GRAY_BRUSH          2
#define DKGRAY_BRUSH        3
#define BLACK_BRUSH         4
#define NULL_BRUSH          5
#define HOLLOW_BRUSH        NULL_BRUSH
#define WHITE_PEN           6
#define BLACK_PEN           7
#define NULL_PEN            8
#define OEM_FIXED_FONT      10
#define ANSI_FIXED_FONT     11
#define ANSI_VAR_FONT       12
#define SYSTEM_FONT         13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE     15
#define SYSTEM_FIXED_FONT   16

#define TRANSPARENT 1
#define OPAQUE      2

#define PS_SOLID       0
#define PS_DASH        1
#define PS_DOT         2
#define PS_DASHDOT     3
#define PS_DASHDOTDOT  4
#define PS_NULL        5
#define PS_INSIDEFRAME 6

#define DT_TOP             0x0000
#define DT_LEFT            0x0000
#define DT_CENTER          0x0001
#define DT_RIGHT           0x0002
/* DT_VCENTER and DT_BOTTOM take effect just together with DT_SINGLELINE. A label centred both ways
   is DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0x0025. DT_TOP and DT_LEFT are 0 and so are what
   remains when no other alignment is given. */
#define DT_VCENTER         0x0004
#define DT_BOTTOM          0x0008
#define DT_WORDBREAK       0x0010
#define DT_SINGLELINE      0x0020
#define DT_EXPANDTABS      0x0040
#define DT_TABSTOP         0x0080
#define DT_NOCLIP          0x0100
#define DT_EXTERNALLEADING 0x0200
/* Measures without drawing: DrawText adjusts the rectangle passed in to fit the text. Hand it a
   copy if the original bounds are needed afterwards. */
#define DT_CALCRECT        0x0400
#define DT_NOPREFIX        0x0800
#define DT_INTERNAL        0x1000

#define FW_NORMAL 400
#define FW_BOLD   700

/* ---- Common dialogs ---------------------------------------------------- */

#define CC_RGBINIT              0x00000001L
#define CC_FULLOPEN             0x00000002L
#define CC_PREVENTFULLOPEN      0x00000004L
#define CC_SHOWHELP             0x00000008L
#define CC_ENABLEHOOK           0x00000010L
#define CC_ENABLETEMPLATE       0x00000020L
#define CC_ENABLETEMPLATEHANDLE 0x00000040L

/* ---- Predefined cursors and icons -------------------------------------- */

#define IDC_ARROW_ID        32512
/* The same number as IDC_ARROW_ID without a clash, since icons and cursors are looked up under
   different resource types. The _ID forms are plain numbers for the resource compiler; the pointer
   forms without the suffix are defined inside the guard. */
#define IDI_APPLICATION_ID  32512
#define IDI_HAND_ID         32513
#define IDI_QUESTION_ID     32514
#define IDI_EXCLAMATION_ID  32515
#define IDI_ASTERISK_ID     32516

#ifndef RC_INVOKED

#include <cstddef>
#include <cstdint>
#include <type_traits>

/* The Windows headers spell NULL as 0 in C++; comparing a handle with it
   then stays an ordinary integer comparison. */
#undef NULL
/* Has to follow the standard headers above, because <cstddef> defines NULL itself. A literal 0
   still initialises a handle, through the nullptr_t constructor of Win16Handle. */
#define NULL 0

/* ---- Integer types ----------------------------------------------------- */

typedef int16_t  BOOL;
typedef uint8_t  BYTE;
typedef uint16_t WORD;
typedef uint16_t UINT;
/* Exactly 32 bits, whatever the width of the compiler's long. The constants with an L suffix may
   be wider than this where long has 64 bits. */
typedef uint32_t DWORD;
typedef int32_t  LONG;
/* Wide enough for a handle, an id or a set of flags, but a larger value loses its upper half on
   the way in: 0x12345 arrives as 0x2345. Pointers and packed pairs have to go in the LPARAM. */
typedef uint16_t WPARAM;
typedef int32_t  LPARAM;
typedef int32_t  LRESULT;
typedef uint32_t COLORREF;
typedef uint16_t ATOM;
typedef char     FAR* LPSTR;
typedef const char FAR* LPCSTR;
typedef void     FAR* LPVOID;
typedef const void FAR* LPCVOID;
typedef BYTE     FAR* LPBYTE;
typedef WORD     FAR* LPWORD;
typedef DWORD    FAR* LPDWORD;
typedef COLORREF FAR* LPCOLORREF;

/* ---- Handles ----------------------------------------------------------- */

/* A handle is a 16-bit value behind a type of its own. It reads as its WORD,
   as a Win16 handle did; a WORD becomes a handle again only by a cast. */
template <class Kind>
struct Win16Handle {
    /* The handle's whole state. 0 is the null handle, which is also what the default constructor
       gives, so a handle declared without a value tests as false. */
    WORD value;
    constexpr Win16Handle() : value(0) {}
    /* Lets NULL, nullptr and a literal 0 become a handle without a cast, as in return NULL. A
       nonzero integer does not convert to nullptr_t, so HWND h = 5 does not compile. */
    constexpr Win16Handle(std::nullptr_t) : value(0) {}
    explicit constexpr Win16Handle(WORD w) : value(w) {}
    /* The explicit integer constructors give casts from the usual argument types an exact match
       instead of an ambiguous choice. They keep the low 16 bits: (HWND)0x12345 has the value
       0x2345, and -1 becomes 0xFFFF. */
    explicit constexpr Win16Handle(int w) : value(static_cast<WORD>(w)) {}
    explicit constexpr Win16Handle(unsigned w) : value(static_cast<WORD>(w)) {}
    explicit constexpr Win16Handle(long w) : value(static_cast<WORD>(w)) {}
    explicit constexpr Win16Handle(short w) : value(static_cast<WORD>(w)) {}
    /* A brush, pen, font or bitmap widens to HGDIOBJ of itself; the other
       way needs a cast, as in STRICT Windows code. */
    template <class Other, class = typename std::enable_if<std::is_base_of<Kind, Other>::value &&
                                                           !std::is_same<Kind, Other>::value>::type>
    constexpr Win16Handle(Win16Handle<Other> other) : value(other.value) {}
    /* The downward conversion, HGDIOBJ to HBRUSH for instance, which has to be written as a cast.
       The unnamed third parameter gives this template a different signature from the one above;
       default template arguments do not count, so without it the two would be one constructor
       defined twice. The is_same test leaves equal kinds to the ordinary copy constructor. */
    template <class Other, class = typename std::enable_if<std::is_base_of<Other, Kind>::value &&
                                                           !std::is_same<Kind, Other>::value>::type,
              class = void>
    explicit constexpr Win16Handle(Win16Handle<Other> other) : value(other.value) {}
    /* Implicit, so that a handle can be tested in an if, compared with NULL or passed as a WPARAM.
       It also means that handles of unrelated kinds compare as plain numbers without an error,
       although one cannot be assigned to the other without a cast. */
    constexpr operator WORD() const { return value; }
};

/* Empty tags that are used just as template arguments, so that handle types differ at compile time
   while each handle still holds one WORD. They must be complete types, as here, for is_base_of to
   inspect them. */
struct Win16WindowKind {};
struct Win16MenuKind {};
struct Win16InstanceKind {};
struct Win16GlobalKind {};
struct Win16IconKind {};
struct Win16ResourceKind {};
struct Win16DcKind {};
struct Win16GdiKind {};
/* Deriving from Win16GdiKind is what lets an HBRUSH go to SelectObject or DeleteObject without a
   cast. A new kind of GDI object needs the same base; a tag without it gets neither of the two
   converting templates. */
struct Win16BrushKind : Win16GdiKind {};
struct Win16PenKind : Win16GdiKind {};
struct Win16FontKind : Win16GdiKind {};
struct Win16BitmapKind : Win16GdiKind {};
struct Win16PaletteKind : Win16GdiKind {};

typedef Win16Handle<Win16WindowKind>   HWND;
typedef Win16Handle<Win16MenuKind>     HMENU;
typedef Win16Handle<Win16InstanceKind> HINSTANCE;
/* An alias and not a separate kind, as are HLOCAL for HGLOBAL and HCURSOR for HICON. These pairs
   mix freely, and functions cannot be overloaded on them. */
typedef HINSTANCE                      HMODULE;
typedef Win16Handle<Win16GlobalKind>   HGLOBAL;
typedef HGLOBAL                        HLOCAL;
typedef Win16Handle<Win16IconKind>     HICON;
typedef HICON                          HCURSOR;
typedef Win16Handle<Win16ResourceKind> HRSRC;
typedef Win16Handle<Win16DcKind>       HDC;
typedef Win16Handle<Win16GdiKind>      HGDIOBJ;
typedef Win16Handle<Win16BrushKind>    HBRUSH;
typedef Win16Handle<Win16PenKind>      HPEN;
typedef Win16Handle<Win16FontKind>     HFONT;
typedef Win16Handle<Win16BitmapKind>   HBITMAP;
typedef Win16Handle<Win16PaletteKind>  HPALETTE;

#define HWND_TOP       ((HWND)0)
#define HWND_BOTTOM    ((HWND)1)
/* The inner (WORD) selects the WORD constructor and states the 16-bit value, 0xFFFF, the -1 of the
   Windows headers. These four are positions for the hwndInsertAfter argument of SetWindowPos, not
   windows to send messages to. */
#define HWND_TOPMOST   ((HWND)(WORD)0xFFFF)
#define HWND_NOTOPMOST ((HWND)(WORD)0xFFFE)

/* ---- Macros ------------------------------------------------------------ */

#define LOBYTE(w)      ((BYTE)(w))
#define HIBYTE(w)      ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define LOWORD(l)      ((WORD)(DWORD)(l))
/* Converting to DWORD first makes the shift unsigned, so a negative LPARAM does not drag its sign
   along: for -2 the result is 0xFFFF, and LOWORD gives 0xFFFE. Cast to short where the half is a
   signed coordinate. */
#define HIWORD(l)      ((WORD)((((DWORD)(l)) >> 16) & 0xFFFF))
/* The first argument is the low word: MAKELONG(100, 50) is 0x00320064. The WORD casts keep a
   negative low half from spilling into the high one, so MAKELONG(-3, 5) is 0x0005FFFD. The high
   half is widened to DWORD before the shift, since a promoted int would overflow from 0x8000 up. */
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | (((DWORD)((WORD)(b))) << 16)))
#define MAKELPARAM(a, b) ((LPARAM)MAKELONG(a, b))
#define MAKELRESULT(a, b) ((LRESULT)MAKELONG(a, b))
/* Red is the lowest byte and blue the third: RGB(255, 128, 0) is 0x000080FF, not the 0xFF8000 of
   web notation. Each part is cut to a byte, so 256 wraps to 0; clamp computed shades beforehand. */
#define RGB(r, g, b)   ((COLORREF)(((BYTE)(r) | ((WORD)(BYTE)(g) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
/* The WORD cast drops blue, the shift drops red: 0x000080FF >> 8 leaves 0x80, which is 128. */
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

/* A far pointer travels in an LPARAM as its 32-bit address. */
#define LPARAM_FARPTR(type, l) ((type)(uintptr_t)(DWORD)(l))

/* An integer resource id travels as a "string" pointer below 0x10000. */
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
/* A null pointer passes this test as well, as id 0. Make the test before treating a resource name
   as text, because a pointer made by MAKEINTRESOURCE has no characters behind it. */
#define IS_INTRESOURCE(p)  (((uintptr_t)(p)) <= 0xFFFF)

/* An LPCSTR for LoadCursor, as the IDI_ names are for LoadIcon. Predefined images are loaded with
   a null instance handle; with the program's own instance the number is looked up in the program's
   resources. */
#define IDC_ARROW       MAKEINTRESOURCE(IDC_ARROW_ID)
#define IDI_APPLICATION MAKEINTRESOURCE(IDI_APPLICATION_ID)
#define IDI_HAND        MAKEINTRESOURCE(IDI_HAND_ID)
#define IDI_QUESTION    MAKEINTRESOURCE(IDI_QUESTION_ID)
#define IDI_EXCLAMATION MAKEINTRESOURCE(IDI_EXCLAMATION_ID)
#define IDI_ASTERISK    MAKEINTRESOURCE(IDI_ASTERISK_ID)

/* ---- Structures -------------------------------------------------------- */

typedef struct tagPOINT {
    short x;
    short y;
} POINT, FAR* LPPOINT;

typedef struct tagRECT {
    short left;
    short top;
    /* right and bottom lie just outside the area: left 10 and right 50 cover columns 10 to 49, a
       width of right - left = 40. PtInRect and FillRect follow this, so rectangles that share an
       edge value meet without overlapping. */
    short right;
    short bottom;
} RECT, FAR* LPRECT;

typedef const RECT FAR* LPCRECT;

typedef struct tagMSG {
    HWND   hwnd;
    UINT   message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD  time;
    /* Pointer position in screen coordinates at the time the message was posted; ScreenToClient
       converts it for a window. */
    POINT  pt;
} MSG, FAR* LPMSG;

typedef LRESULT (CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
/* Returns 16 bits where a WNDPROC returns 32. A brush handle given back for WM_CTLCOLOR still
   fits, but a value packed with MAKELONG would lose its high word. */
typedef BOOL (CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (CALLBACK* TIMERPROC)(HWND, UINT, UINT, DWORD);

typedef struct tagWNDCLASS {
    UINT      style;
    WNDPROC   lpfnWndProc;
    short     cbClsExtra;
    short     cbWndExtra;
    HINSTANCE hInstance;
    HICON     hIcon;
    HCURSOR   hCursor;
    HBRUSH    hbrBackground;
    LPCSTR    lpszMenuName;
    LPCSTR    lpszClassName;
} WNDCLASS, FAR* LPWNDCLASS;

typedef struct tagCREATESTRUCT {
    /* The lpvParam argument of CreateWindow or CreateWindowEx, handed on unchanged. The window
       procedure finds this record through lParam in WM_NCCREATE and WM_CREATE, using LPARAM_FARPTR
       to get the pointer back. */
    void FAR* lpCreateParams;
    HINSTANCE hInstance;
    HMENU     hMenu;
    HWND      hwndParent;
    /* The sizes and positions stand in the reverse order of the CreateWindow arguments, cy before
       cx and y before x. Use the field names; filling the record by position swaps the axes. */
    short     cy;
    short     cx;
    short     y;
    short     x;
    LONG      style;
    LPCSTR    lpszName;
    LPCSTR    lpszClass;
    DWORD     dwExStyle;
} CREATESTRUCT, FAR* LPCREATESTRUCT;

typedef struct tagMINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    /* Windows fills in its defaults before sending WM_GETMINMAXINFO, so a handler changes just the
       limits it cares about. Track sizes measure the whole window with frame, caption and menu,
       not the client area. */
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO, FAR* LPMINMAXINFO;

typedef struct tagPAINTSTRUCT {
    /* Valid from BeginPaint to EndPaint, which must get the same record back. Do not give this
       device context to ReleaseDC. */
    HDC  hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
} PAINTSTRUCT, FAR* LPPAINTSTRUCT;

typedef struct tagTEXTMETRIC {
    /* Equals tmAscent + tmDescent and already includes tmInternalLeading. Lines of text are spaced
       by tmHeight + tmExternalLeading: ascent 13, descent 3 and external leading 1 make steps of
       17. */
    short tmHeight;
    short tmAscent;
    short tmDescent;
    short tmInternalLeading;
    short tmExternalLeading;
    short tmAveCharWidth;
    short tmMaxCharWidth;
    short tmWeight;
    BYTE  tmItalic;
    BYTE  tmUnderlined;
    BYTE  tmStruckOut;
    BYTE  tmFirstChar;
    BYTE  tmLastChar;
    BYTE  tmDefaultChar;
    BYTE  tmBreakChar;
    BYTE  tmPitchAndFamily;
    BYTE  tmCharSet;
    short tmOverhang;
    short tmDigitizedAspectX;
    short tmDigitizedAspectY;
} TEXTMETRIC, FAR* LPTEXTMETRIC;

typedef UINT (CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagCHOOSECOLOR {
    /* Set this to CHOOSECOLOR_SIZE16, not to sizeof, which grows with the native pointers. The 32
       comes from 4 for this field, 2 + 2 for the two handles, and 4 for each of the remaining six. */
    DWORD        lStructSize;
    HWND         hwndOwner;
    /* Declared as an HWND although it carries an instance or a template handle, and those kinds do
       not convert to each other implicitly, so an assignment needs a cast. */
    HWND         hInstance;
    COLORREF     rgbResult;
    /* Points to 16 colours owned by the caller. The dialog shows them and writes the user's
       changes back, so the array must outlive the call, and must be kept longer if the custom
       colours are to reappear. */
    COLORREF FAR* lpCustColors;
    DWORD        Flags;
    LPARAM       lCustData;
    /* Ignored unless Flags has CC_ENABLEHOOK, just as lpTemplateName depends on CC_ENABLETEMPLATE
       and the initial rgbResult on CC_RGBINIT. */
    LPCCHOOKPROC lpfnHook;
    LPCSTR       lpTemplateName;
} CHOOSECOLOR, FAR* LPCHOOSECOLOR;

/* The size of the record as 16-bit Windows lays it out, with far pointers of
   four bytes; lStructSize carries this value. */
#define CHOOSECOLOR_SIZE16 32

/* ---- The program's entry point, called by the platform ----------------- */

short PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, short nCmdShow);

/* ---- KERNEL ------------------------------------------------------------ */

DWORD   WINAPI GetVersion(void);

HGLOBAL WINAPI GlobalAlloc(UINT fuAlloc, DWORD cbAlloc);
/* On failure the result is null and the old block stays valid. Keep the old handle until the
   result is checked, or the block can no longer be freed. The block may move, so lock it again
   rather than reuse an earlier address. */
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hglb, DWORD cbNewSize, UINT fuAlloc);
/* Success is the null handle; failure returns the handle that was passed in. This is the opposite
   of the BOOL calls around it. */
HGLOBAL WINAPI GlobalFree(HGLOBAL hglb);
void FAR* WINAPI GlobalLock(HGLOBAL hglb);
BOOL    WINAPI GlobalUnlock(HGLOBAL hglb);
DWORD   WINAPI GlobalSize(HGLOBAL hglb);
/* 16-bit Windows took a selector here. A flat address has none, so this takes
   the locked address itself; the result keeps its Win16 shape, the handle in
   the low word. */
DWORD   WINAPI GlobalHandle(LPCVOID lpMem);

short   WINAPI lstrlen(LPCSTR lpsz);
short   WINAPI lstrcmp(LPCSTR lpsz1, LPCSTR lpsz2);
short   WINAPI lstrcmpi(LPCSTR lpsz1, LPCSTR lpsz2);
LPSTR   WINAPI lstrcpy(LPSTR lpszDest, LPCSTR lpszSrc);
LPSTR   WINAPI lstrcat(LPSTR lpszDest, LPCSTR lpszSrc);
/* Arguments after the format have no declared type, so the handle's conversion to WORD does not
   take place by itself. Cast a handle to WORD first, or the class object is passed instead of a
   number. The output buffer has no size argument and must be large enough for the result. */
short   FAR    wsprintf(LPSTR lpszOut, LPCSTR lpszFmt, ...);

short   WINAPI LoadString(HINSTANCE hinst, UINT idResource, LPSTR lpszBuffer, short cbBuffer);
/* The calls build on one another: FindResource gives an HRSRC, LoadResource turns it into an
   HGLOBAL, LockResource turns that into an address. SizeofResource takes the HRSRC, FreeResource
   the HGLOBAL. Check each step for null before the next. */
HRSRC   WINAPI FindResource(HINSTANCE hinst, LPCSTR lpszName, LPCSTR lpszType);
HGLOBAL WINAPI LoadResource(HINSTANCE hinst, HRSRC hrsrc);
void FAR* WINAPI LockResource(HGLOBAL hglb);
BOOL    WINAPI FreeResource(HGLOBAL hglb);
DWORD   WINAPI SizeofResource(HINSTANCE hinst, HRSRC hrsrc);

/* The default is a short but the result is a UINT, so a default of -1 comes back as 65535. Cast
   the result to short where negative settings are possible. */
UINT    WINAPI GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, short nDefault, LPCSTR lpszFilename);
short   WINAPI GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                                       LPSTR lpszReturnBuffer, short cbReturnBuffer, LPCSTR lpszFilename);
/* A null lpszString removes the entry, and a null lpszEntry removes the whole section, so an
   unintended null deletes settings instead of writing an empty one. */
BOOL    WINAPI WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString,
                                         LPCSTR lpszFilename);

/* ---- USER: classes, windows, messages ---------------------------------- */

ATOM    WINAPI RegisterClass(const WNDCLASS FAR* lpwc);
BOOL    WINAPI UnregisterClass(LPCSTR lpszClassName, HINSTANCE hinst);
/* For a child window hmenu is the control's id, written as (HMENU)id through the explicit
   constructors; GetDlgItem and WM_COMMAND use it later. WM_CREATE is handled before this call
   returns, so the procedure cannot yet rely on a variable that is to receive the result. */
HWND    WINAPI CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                            short x, short y, short nWidth, short nHeight,
                            HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void FAR* lpvParam);
HWND    WINAPI CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                              short x, short y, short nWidth, short nHeight,
                              HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void FAR* lpvParam);
BOOL    WINAPI DestroyWindow(HWND hwnd);
BOOL    WINAPI ShowWindow(HWND hwnd, short nCmdShow);
void    WINAPI UpdateWindow(HWND hwnd);
BOOL    WINAPI IsWindow(HWND hwnd);
BOOL    WINAPI IsWindowVisible(HWND hwnd);
BOOL    WINAPI IsIconic(HWND hwnd);
BOOL    WINAPI IsZoomed(HWND hwnd);
BOOL    WINAPI EnableWindow(HWND hwnd, BOOL fEnable);
BOOL    WINAPI IsWindowEnabled(HWND hwnd);
HWND    WINAPI GetParent(HWND hwnd);
HWND    WINAPI GetActiveWindow(void);
HWND    WINAPI SetActiveWindow(HWND hwnd);
HWND    WINAPI GetFocus(void);
HWND    WINAPI SetFocus(HWND hwnd);
HWND    WINAPI GetLastActivePopup(HWND hwndOwner);
void    WINAPI BringWindowToTop(HWND hwnd);
BOOL    WINAPI SetWindowPos(HWND hwnd, HWND hwndInsertAfter, short x, short y, short cx, short cy,
                            UINT fuFlags);
void    WINAPI MoveWindow(HWND hwnd, short x, short y, short cx, short cy, BOOL fRepaint);
LONG    WINAPI GetWindowLong(HWND hwnd, short nOffset);
LONG    WINAPI SetWindowLong(HWND hwnd, short nOffset, LONG nVal);
WORD    WINAPI GetWindowWord(HWND hwnd, short nOffset);
WORD    WINAPI SetWindowWord(HWND hwnd, short nOffset, WORD nVal);
void    WINAPI SetWindowText(HWND hwnd, LPCSTR lpsz);
/* cbMax counts the terminating zero, the returned length does not: a buffer of 10 holds at most 9
   characters and longer text is cut. */
short   WINAPI GetWindowText(HWND hwnd, LPSTR lpsz, short cbMax);
short   WINAPI GetWindowTextLength(HWND hwnd);
void    WINAPI GetClientRect(HWND hwnd, RECT FAR* lprc);
void    WINAPI GetWindowRect(HWND hwnd, RECT FAR* lprc);
void    WINAPI ClientToScreen(HWND hwnd, POINT FAR* lppt);
void    WINAPI ScreenToClient(HWND hwnd, POINT FAR* lppt);
short   WINAPI GetSystemMetrics(short nIndex);
HWND    WINAPI SetCapture(HWND hwnd);
void    WINAPI ReleaseCapture(void);
HWND    WINAPI GetCapture(void);
BOOL    WINAPI FlashWindow(HWND hwnd, BOOL fInvert);
void    WINAPI MessageBeep(UINT uAlert);
short   WINAPI MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
/* Returns 0 on WM_QUIT, which ends the usual loop of GetMessage, TranslateMessage and
   DispatchMessage. PeekMessage does not report the quit that way: its result says whether a
   message was there, so a loop built on it must look for WM_QUIT itself. */
BOOL    WINAPI GetMessage(MSG FAR* lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE   0x0001
#define PM_NOYIELD  0x0002
BOOL    WINAPI PeekMessage(MSG FAR* lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
BOOL    WINAPI TranslateMessage(const MSG FAR* lpmsg);
LONG    WINAPI DispatchMessage(const MSG FAR* lpmsg);
/* Returns before the message is handled, so lParam must not point to a local variable of the
   sender. SendMessage waits for the window procedure and may carry such a pointer. */
BOOL    WINAPI PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void    WINAPI PostQuitMessage(short nExitCode);

/* The timeout is a 16-bit count of milliseconds, so about 65 seconds is the limit and 70000 would
   be cut to 4464. With a null tmprc the ticks come as WM_TIMER, with the id in wParam. */
UINT    WINAPI SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL    WINAPI KillTimer(HWND hwnd, UINT idTimer);

/* A null lprc marks the whole client area. The painting happens later, when WM_PAINT is delivered;
   UpdateWindow brings that forward. */
void    WINAPI InvalidateRect(HWND hwnd, const RECT FAR* lprc, BOOL fErase);
void    WINAPI ValidateRect(HWND hwnd, const RECT FAR* lprc);
BOOL    WINAPI GetUpdateRect(HWND hwnd, RECT FAR* lprc, BOOL fErase);
HDC     WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT FAR* lpps);
void    WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT FAR* lpps);
HDC     WINAPI GetDC(HWND hwnd);
HDC     WINAPI GetWindowDC(HWND hwnd);
/* The counterpart of GetDC and GetWindowDC, called with the same window. Select the earlier
   objects back into the context first. */
short   WINAPI ReleaseDC(HWND hwnd, HDC hdc);

HCURSOR WINAPI LoadCursor(HINSTANCE hinst, LPCSTR pszCursor);
HICON   WINAPI LoadIcon(HINSTANCE hinst, LPCSTR pszIcon);
BOOL    WINAPI DestroyIcon(HICON hicon);
BOOL    WINAPI DrawIcon(HDC hdc, short x, short y, HICON hicon);

/* ---- USER: menus ------------------------------------------------------- */

HMENU   WINAPI CreateMenu(void);
HMENU   WINAPI CreatePopupMenu(void);
HMENU   WINAPI LoadMenu(HINSTANCE hinst, LPCSTR lpszMenuName);
BOOL    WINAPI DestroyMenu(HMENU hmenu);
HMENU   WINAPI GetMenu(HWND hwnd);
BOOL    WINAPI SetMenu(HWND hwnd, HMENU hmenu);
HMENU   WINAPI GetSystemMenu(HWND hwnd, BOOL fRevert);
HMENU   WINAPI GetSubMenu(HMENU hmenu, short nPos);
BOOL    WINAPI AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL    WINAPI CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck);
BOOL    WINAPI EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
UINT    WINAPI GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);
short   WINAPI GetMenuItemCount(HMENU hmenu);
UINT    WINAPI GetMenuItemID(HMENU hmenu, short pos);
short   WINAPI GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, short cbMax, UINT fuFlags);
void    WINAPI DrawMenuBar(HWND hwnd);

/* ---- USER: dialogs and controls ---------------------------------------- */

short   WINAPI DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc);
void    WINAPI EndDialog(HWND hwndDlg, short nResult);
HWND    WINAPI GetDlgItem(HWND hwndDlg, short idControl);
short   WINAPI GetDlgCtrlID(HWND hwnd);
void    WINAPI CheckDlgButton(HWND hwndDlg, short idButton, UINT uCheck);
UINT    WINAPI IsDlgButtonChecked(HWND hwndDlg, short idButton);
/* Clears the buttons from idFirstButton to idLastButton and checks one, so the ids of a radio
   group should be consecutive and no unrelated control should have an id between them. */
void    WINAPI CheckRadioButton(HWND hwndDlg, short idFirstButton, short idLastButton, short idCheckButton);
/* uValue is 16 bits and fSigned decides how they are shown: 0xFFFF appears as -1 or as 65535. A
   larger count has to be formatted as text and set with SetDlgItemText. */
void    WINAPI SetDlgItemInt(HWND hwndDlg, short idControl, UINT uValue, BOOL fSigned);
void    WINAPI SetDlgItemText(HWND hwndDlg, short idControl, LPCSTR lpsz);
short   WINAPI GetDlgItemText(HWND hwndDlg, short idControl, LPSTR lpsz, short cbMax);
void    WINAPI SetScrollRange(HWND hwnd, short fnBar, short nMin, short nMax, BOOL fRedraw);
short   WINAPI SetScrollPos(HWND hwnd, short fnBar, short nPos, BOOL fRepaint);
short   WINAPI GetScrollPos(HWND hwnd, short fnBar);
void    WINAPI GetScrollRange(HWND hwnd, short fnBar, short FAR* lpnMin, short FAR* lpnMax);

/* ---- USER: rectangles and drawing helpers ------------------------------ */

void    WINAPI SetRect(RECT FAR* lprc, short left, short top, short right, short bottom);
void    WINAPI SetRectEmpty(RECT FAR* lprc);
void    WINAPI CopyRect(RECT FAR* lprcDst, const RECT FAR* lprcSrc);
void    WINAPI InflateRect(RECT FAR* lprc, short xAmt, short yAmt);
void    WINAPI OffsetRect(RECT FAR* lprc, short x, short y);
BOOL    WINAPI IsRectEmpty(const RECT FAR* lprc);
/* The left and top edges count as inside, the right and bottom ones do not. Bring the rectangle
   into left-to-right, top-to-bottom order first, as a reversed one contains no point. */
BOOL    WINAPI PtInRect(const RECT FAR* lprc, POINT pt);
BOOL    WINAPI IntersectRect(RECT FAR* lprcDst, const RECT FAR* lprcSrc1, const RECT FAR* lprcSrc2);
BOOL    WINAPI UnionRect(RECT FAR* lprcDst, const RECT FAR* lprcSrc1, const RECT FAR* lprcSrc2);
short   WINAPI FillRect(HDC hdc, const RECT FAR* lprc, HBRUSH hbr);
short   WINAPI FrameRect(HDC hdc, const RECT FAR* lprc, HBRUSH hbr);
/* Drawn by inverting pixels, as with InvertRect, so a second call with the same rectangle takes it
   away. Keep the calls paired, or a stale outline stays on the window. */
void    WINAPI DrawFocusRect(HDC hdc, const RECT FAR* lprc);
void    WINAPI InvertRect(HDC hdc, const RECT FAR* lprc);
short   WINAPI DrawText(HDC hdc, LPCSTR lpsz, short cb, RECT FAR* lprc, UINT fuFormat);

UINT    WINAPI GetFreeSystemResources(UINT fuSysResource);

/* ---- GDI --------------------------------------------------------------- */

HGDIOBJ  WINAPI GetStockObject(short fnObject);
/* Returns the object that was selected before. Keep it and select it back before deleting your own
   pen or brush, since DeleteObject must not be used on an object still selected into a device
   context. */
HGDIOBJ  WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj);
BOOL     WINAPI DeleteObject(HGDIOBJ hgdiobj);
HBRUSH   WINAPI CreateSolidBrush(COLORREF clrref);
HPEN     WINAPI CreatePen(short fnPenStyle, short nWidth, COLORREF clrref);
/* The two radial points fix directions from the centre of the bounding rectangle and need not lie
   on the curve. The slice runs counterclockwise from start to end; equal directions draw the full
   ellipse, so an empty slice has to be skipped by the caller. */
BOOL     WINAPI Pie(HDC hdc, short nLeftRect, short nTopRect, short nRightRect, short nBottomRect,
                    short nxStartArc, short nyStartArc, short nxEndArc, short nyEndArc);
BOOL     WINAPI Rectangle(HDC hdc, short nLeftRect, short nTopRect, short nRightRect, short nBottomRect);
/* Returns the previous position packed in a DWORD, x in the low word and y in the high one. LineTo
   then starts from the new position and leaves out its own end point. */
DWORD    WINAPI MoveTo(HDC hdc, short x, short y);
BOOL     WINAPI LineTo(HDC hdc, short x, short y);
COLORREF WINAPI SetPixel(HDC hdc, short x, short y, COLORREF clrref);
COLORREF WINAPI GetPixel(HDC hdc, short x, short y);
/* Multiplies in 32 bits before dividing and rounds the result, so the product may exceed a short:
   300 * 200 / 100 passes through 60000 and still gives 600. The quotient itself must fit in a
   short. */
short    WINAPI MulDiv(short nMultiplicand, short nMultiplier, short nDivisor);
BOOL     WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC FAR* lptm);
/* Width in LOWORD, height in HIWORD, measured with the font selected at the time. Select the font
   before measuring, or the size will not match the text drawn later. */
DWORD    WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, short cbString);
BOOL     WINAPI TextOut(HDC hdc, short nXStart, short nYStart, LPCSTR lpszString, short cbString);
/* Takes TRANSPARENT or OPAQUE and returns the former mode for restoring. In OPAQUE mode text fills
   its cells with the SetBkColor colour; in TRANSPARENT mode that colour is not used for text. */
short    WINAPI SetBkMode(HDC hdc, short fnBkMode);
short    WINAPI GetBkMode(HDC hdc);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF clrref);
COLORREF WINAPI GetBkColor(HDC hdc);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF clrref);
COLORREF WINAPI GetTextColor(HDC hdc);

/* ---- COMMDLG ----------------------------------------------------------- */

BOOL     WINAPI ChooseColor(CHOOSECOLOR FAR* lpcc);

#endif /* RC_INVOKED */

#endif /* HEAPDIAL_WIN16_H */
