// The controls the layer draws itself: button, static, edit, combo box (drop-down
// list), list box, scroll bar, tree view, tooltip, toolbar, and the menu bar and
// pop-up menus. Messages sit in the controls' range (0x0200-0x03FF); styles use
// the low 16 bits of the window style.
#pragma once

#include "platform/core/messages.h"
#include "platform/core/window.h"

// Registers every control class and installs the menu-bar painter; safe to call
// more than once. The dialog manager calls it before it creates a dialog.
void InitCommonControls();

// Class names.
#define WC_BUTTONW L"Button"
#define WC_STATICW L"Static"
// RegisterEditClass binds this name to EditProc. RegisterControlClass keeps the first class
// registered under a name, so a second use of it would have no effect.
#define WC_EDITW L"Edit"
#define WC_LISTBOXW L"ListBox"
#define WC_COMBOBOXW L"ComboBox"
#define WC_SCROLLBARW L"ScrollBar"
#define WC_TREEVIEWW L"SysTreeView32"
#define TOOLTIPS_CLASSW L"tooltips_class32"
#define TOOLBARCLASSNAMEW L"ToolbarWindow32"
// The window class of an open pop-up menu.
#define POPUP_MENU_CLASSW L"#32768"

// ---- WM_GETDLGCODE answers --------------------------------------------------
enum : LRESULT {
    // DLGC_WANTALLKEYS and DLGC_WANTMESSAGE are the same bit, so a receiver cannot tell which one
    // was meant. The answers are bits to be combined, as EditProc does for WM_GETDLGCODE.
    DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004, DLGC_WANTMESSAGE = 0x0004,
    DLGC_HASSETSEL = 0x0008, DLGC_DEFPUSHBUTTON = 0x0010, DLGC_UNDEFPUSHBUTTON = 0x0020,
    DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080, DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000,
};

// ---- Owner draw ---------------------------------------------------------------
enum : UINT { ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5 };
enum : UINT { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
// These are separate bits and several can hold at once: a selected item with the focus has 0x0011.
// Test each with a mask, never the whole value for equality.
enum : UINT { ODS_SELECTED = 0x0001, ODS_GRAYED = 0x0002, ODS_DISABLED = 0x0004, ODS_CHECKED = 0x0008,
              ODS_FOCUS = 0x0010, ODS_DEFAULT = 0x0020, ODS_NOACCEL = 0x0100, ODS_NOFOCUSRECT = 0x0200 };
// Passed to the owner, which paints the item into hDC within rcItem. itemAction says why a drawing
// is asked for, and itemState says how the item should look.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
// The owner fills in itemWidth and itemHeight before it returns. There is no window handle here,
// so it must recognise the control by CtlType and CtlID.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};

// ---- WM_NOTIFY ----------------------------------------------------------------
struct NMHDR {
    HWND hwndFrom;
    // NotifyParentHeader sends the same value as the wParam of WM_NOTIFY.
    UINT_PTR idFrom;
    UINT code;
};
// Negative codes are stored in an unsigned field, so -2 becomes 0xFFFFFFFE. Compare with these
// names; a test such as code < 0 is false for every value.
enum : UINT { NM_CLICK = static_cast<UINT>(-2), NM_DBLCLK = static_cast<UINT>(-3),
              NM_CUSTOMDRAW = static_cast<UINT>(-12) };

// ---- Buttons ------------------------------------------------------------------
enum : DWORD {
    // The low four bits hold one type number, not flags. Mask with BS_TYPEMASK and compare for
    // equality: BS_AUTORADIOBUTTON (0x0009) also contains the bit of BS_DEFPUSHBUTTON (0x0001), so
    // a plain bit test would confuse them.
    BS_PUSHBUTTON = 0x0000, BS_DEFPUSHBUTTON = 0x0001, BS_CHECKBOX = 0x0002, BS_AUTOCHECKBOX = 0x0003,
    BS_RADIOBUTTON = 0x0004, BS_3STATE = 0x0005, BS_AUTO3STATE = 0x0006, BS_GROUPBOX = 0x0007,
    BS_AUTORADIOBUTTON = 0x0009, BS_OWNERDRAW = 0x000B, BS_TYPEMASK = 0x000F, BS_LEFTTEXT = 0x0020,
    // BS_CENTER is BS_LEFT and BS_RIGHT together. Test both bits at once, or centred text passes
    // for left-aligned.
    BS_LEFT = 0x0100, BS_RIGHT = 0x0200, BS_CENTER = 0x0300, BS_PUSHLIKE = 0x1000, BS_MULTILINE = 0x2000,
    BS_NOTIFY = 0x4000,
};
// Each kind of control has its own block of message numbers, and the blocks do not overlap:
// buttons start at 0x0200, statics at 0x0210, edits at 0x0220. A new message must fit in its
// block's gap. The numbers differ from those in the Windows headers, so use the names.
enum : UINT { BM_GETCHECK = 0x0200, BM_SETCHECK = 0x0201, BM_GETSTATE = 0x0202, BM_SETSTATE = 0x0203,
              BM_SETSTYLE = 0x0204, BM_CLICK = 0x0205 };
// The check state is a number from 0 to 2 in the low two bits; BST_PUSHED and BST_FOCUS are flags
// above it. A pressed button in the indeterminate state gives 6.
enum : WPARAM { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2, BST_PUSHED = 4, BST_FOCUS = 8 };
// BN_CLICKED is 0, so the wParam of a click notification equals the control id. The window handle
// in lParam still shows that a control sent it.
enum : WORD { BN_CLICKED = 0, BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6, BN_KILLFOCUS = 7 };

// ---- Statics --------------------------------------------------------------------
enum : DWORD {
    // The types are numbers in the low five bits: SS_ICON (0x03) has the bits of SS_CENTER and
    // SS_RIGHT, so mask with SS_TYPEMASK before comparing. The values from 0x80 up are flags.
    SS_LEFT = 0x00, SS_CENTER = 0x01, SS_RIGHT = 0x02, SS_ICON = 0x03, SS_BLACKRECT = 0x04, SS_GRAYRECT = 0x05,
    SS_WHITERECT = 0x06, SS_BLACKFRAME = 0x07, SS_SIMPLE = 0x0B, SS_LEFTNOWORDWRAP = 0x0C, SS_OWNERDRAW = 0x0D,
    SS_BITMAP = 0x0E, SS_ETCHEDHORZ = 0x10, SS_ETCHEDVERT = 0x11, SS_ETCHEDFRAME = 0x12, SS_TYPEMASK = 0x1F,
    SS_NOPREFIX = 0x80, SS_NOTIFY = 0x100, SS_CENTERIMAGE = 0x200, SS_SUNKEN = 0x1000,
};
enum : UINT { STM_SETICON = 0x0210, STM_GETICON = 0x0211, STM_SETIMAGE = 0x0212, STM_GETIMAGE = 0x0213 };
enum : WPARAM { IMAGE_BITMAP = 0, IMAGE_ICON = 1 };
enum : WORD { STN_CLICKED = 0, STN_DBLCLK = 1 };

// ---- Edits ------------------------------------------------------------------------
enum : DWORD { ES_LEFT = 0x0000, ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_MULTILINE = 0x0004,
               ES_AUTOVSCROLL = 0x0040, ES_AUTOHSCROLL = 0x0080, ES_READONLY = 0x0800,
               ES_WANTRETURN = 0x1000, ES_NUMBER = 0x2000 };
// EM_LIMITTEXT and EM_SETLIMITTEXT share one number, so a switch can name only one of them; a
// second case label would not compile.
enum : UINT { EM_GETSEL = 0x0220, EM_SETSEL = 0x0221, EM_LIMITTEXT = 0x0222, EM_SETLIMITTEXT = 0x0222,
              EM_SETMARGINS = 0x0223, EM_GETMARGINS = 0x0224, EM_SETREADONLY = 0x0225, EM_REPLACESEL = 0x0226,
              EM_GETLINECOUNT = 0x0227, EM_GETLIMITTEXT = 0x0228, EM_GETMODIFY = 0x0229, EM_SETMODIFY = 0x022A };
enum : WPARAM { EC_LEFTMARGIN = 1, EC_RIGHTMARGIN = 2, EC_USEFONTINFO = 0xFFFF };
enum : WORD { EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400,
              EN_MAXTEXT = 0x0501 };

// ---- List boxes ---------------------------------------------------------------------
enum : DWORD { LBS_NOTIFY = 0x0001, LBS_SORT = 0x0002, LBS_OWNERDRAWFIXED = 0x0010, LBS_HASSTRINGS = 0x0040,
               LBS_NOINTEGRALHEIGHT = 0x0100, LBS_WANTKEYBOARDINPUT = 0x0400 };
// The list box block runs on to 0x0240, and the combo box messages begin at 0x0250.
enum : UINT { LB_ADDSTRING = 0x0230, LB_INSERTSTRING = 0x0231, LB_DELETESTRING = 0x0232, LB_RESETCONTENT = 0x0233,
              LB_GETCOUNT = 0x0234, LB_GETCURSEL = 0x0235, LB_SETCURSEL = 0x0236, LB_GETTEXT = 0x0237,
              LB_GETTEXTLEN = 0x0238, LB_GETITEMDATA = 0x0239, LB_SETITEMDATA = 0x023A, LB_GETTOPINDEX = 0x023B,
              LB_SETTOPINDEX = 0x023C, LB_SETITEMHEIGHT = 0x023D, LB_GETITEMHEIGHT = 0x023E,
              LB_FINDSTRINGEXACT = 0x023F, LB_GETITEMRECT = 0x0240 };
// Index 0 is a valid item, so failure has to be -1. Keep the result in a signed type and compare
// it with this name.
constexpr LRESULT LB_ERR = -1;
enum : WORD { LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5 };

// ---- Combo boxes (drop-down lists) ------------------------------------------------------
enum : DWORD { CBS_DROPDOWNLIST = 0x0003, CBS_OWNERDRAWFIXED = 0x0010, CBS_SORT = 0x0100, CBS_HASSTRINGS = 0x0200 };
enum : UINT { CB_ADDSTRING = 0x0250, CB_INSERTSTRING = 0x0251, CB_DELETESTRING = 0x0252, CB_RESETCONTENT = 0x0253,
              CB_GETCOUNT = 0x0254, CB_GETCURSEL = 0x0255, CB_SETCURSEL = 0x0256, CB_GETLBTEXT = 0x0257,
              CB_GETLBTEXTLEN = 0x0258, CB_GETITEMDATA = 0x0259, CB_SETITEMDATA = 0x025A,
              CB_SHOWDROPDOWN = 0x025B, CB_GETDROPPEDSTATE = 0x025C, CB_FINDSTRINGEXACT = 0x025D };
constexpr LRESULT CB_ERR = -1;
// Code 4 is CBN_KILLFOCUS here but LBN_SETFOCUS for a list box. A parent must know from the id or
// handle which control sent WM_COMMAND before it reads the code.
enum : WORD { CBN_SELCHANGE = 1, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8 };

// ---- Scroll bars ----------------------------------------------------------------------
enum : DWORD { SBS_HORZ = 0x0000, SBS_VERT = 0x0001 };
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
// The vertical and horizontal names are pairs with equal values, so one switch serves both
// directions but may name only one of each pair.
enum : WORD { SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
              SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6,
              SB_LEFT = 6, SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8 };
enum : UINT { SIF_RANGE = 0x01, SIF_PAGE = 0x02, SIF_POS = 0x04, SIF_DISABLENOSCROLL = 0x08, SIF_TRACKPOS = 0x10,
              // SIF_ALL comes to 0x17. It leaves out SIF_DISABLENOSCROLL, which asks for a
              // behaviour and selects no field.
              SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS };
// fMask tells which of the other fields count, so a caller can change the position alone and leave
// range and page as they were.
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    // Unsigned, unlike the positions around it. Cast it before subtracting: with 32-bit values, 0
    // minus a page of 10 would give 4294967286.
    UINT nPage;
    int nPos;
    int nTrackPos;
};
enum : UINT { SBM_SETPOS = 0x0270, SBM_GETPOS = 0x0271, SBM_SETRANGE = 0x0272, SBM_GETRANGE = 0x0273,
              SBM_SETSCROLLINFO = 0x0274, SBM_GETSCROLLINFO = 0x0275 };
// Scroll bar controls only (SB_CTL); the other bars answer 0.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);

// ---- Tree views ---------------------------------------------------------------------------
enum : DWORD { TVS_HASBUTTONS = 0x0001, TVS_HASLINES = 0x0002, TVS_LINESATROOT = 0x0004, TVS_SHOWSELALWAYS = 0x0020 };
// TVI_ROOT, TVI_FIRST and TVI_LAST are markers and not items. Compare a handle with them before
// treating it as an item. The cast through intptr_t extends the sign, so the values stay at the
// very top of the address range in 64-bit builds too.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE)))
enum : UINT { TVIF_TEXT = 0x01, TVIF_IMAGE = 0x02, TVIF_PARAM = 0x04, TVIF_STATE = 0x08, TVIF_HANDLE = 0x10,
              TVIF_CHILDREN = 0x40 };
enum : UINT { TVIS_SELECTED = 0x02, TVIS_EXPANDED = 0x20 };
struct TVITEMW {
    // The TVIF bits here say which of the following fields are meant; the others are not to be
    // relied on.
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    // Selects the bits of state that count. Clearing the expanded mark takes state 0 with
    // stateMask TVIS_EXPANDED.
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
struct TVINSERTSTRUCTW {
    HTREEITEM hParent;
    // Either an existing sibling or one of the markers TVI_FIRST and TVI_LAST.
    HTREEITEM hInsertAfter;
    TVITEMW item;
};
enum : UINT { TVM_INSERTITEMW = 0x02A0, TVM_DELETEITEM = 0x02A1, TVM_GETITEMW = 0x02A2, TVM_SETITEMW = 0x02A3,
              TVM_GETNEXTITEM = 0x02A4, TVM_SELECTITEM = 0x02A5, TVM_EXPAND = 0x02A6, TVM_GETCOUNT = 0x02A7,
              TVM_ENSUREVISIBLE = 0x02A8, TVM_GETITEMHEIGHT = 0x02A9 };
enum : WPARAM { TVGN_ROOT = 0, TVGN_NEXT = 1, TVGN_PREVIOUS = 2, TVGN_PARENT = 3, TVGN_CHILD = 4,
                TVGN_FIRSTVISIBLE = 5, TVGN_NEXTVISIBLE = 6, TVGN_CARET = 9 };
// TVE_TOGGLE (3) contains the bits of both other actions, so compare for equality.
enum : WPARAM { TVE_COLLAPSE = 1, TVE_EXPAND = 2, TVE_TOGGLE = 3 };
enum : UINT { TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2 };
enum : UINT { TVN_SELCHANGEDW = static_cast<UINT>(-451), TVN_ITEMEXPANDEDW = static_cast<UINT>(-456) };
struct NMTREEVIEWW {
    // The header has to stay the first member: the parent receives its address in lParam and casts
    // that to the whole structure. The tooltip structures below depend on the same layout.
    NMHDR hdr;
    UINT action;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};

// ---- Tooltips -------------------------------------------------------------------------------
enum : DWORD { TTS_ALWAYSTIP = 0x01, TTS_NOPREFIX = 0x02 };
enum : UINT { TTF_IDISHWND = 0x0001, TTF_CENTERTIP = 0x0002, TTF_RTLREADING = 0x0004, TTF_SUBCLASS = 0x0010 };
// An all-ones pointer that marks text to be asked for with TTN_GETDISPINFOW. Check for it before
// reading the pointer as a string.
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<std::intptr_t>(-1)))
struct TOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
    LPARAM lParam;
};
enum : UINT { TTM_ACTIVATE = 0x02C0, TTM_ADDTOOLW = 0x02C1, TTM_DELTOOLW = 0x02C2, TTM_GETTOOLCOUNT = 0x02C3,
              TTM_ENUMTOOLSW = 0x02C4, TTM_GETTOOLINFOW = 0x02C5, TTM_SETTOOLINFOW = 0x02C6,
              TTM_SETDELAYTIME = 0x02C7, TTM_GETDELAYTIME = 0x02C8, TTM_RELAYEVENT = 0x02C9,
              TTM_NEWTOOLRECTW = 0x02CA, TTM_POP = 0x02CB, TTM_SETMAXTIPWIDTH = 0x02CC, TTM_UPDATE = 0x02CD };
enum : WPARAM { TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3 };
enum : UINT { TTN_GETDISPINFOW = static_cast<UINT>(-530), TTN_SHOW = static_cast<UINT>(-521),
              TTN_POP = static_cast<UINT>(-522) };
struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    // Holds up to 79 characters and the terminator. Longer text has to be handed over through
    // lpszText.
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
// Custom draw of a tooltip (pre-paint stage only): the draw flags may be changed.
enum : DWORD { CDDS_PREPAINT = 0x0001 };
enum : LRESULT { CDRF_DODEFAULT = 0 };
struct NMTTCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    UINT uDrawFlags;
};

// ---- Toolbars ---------------------------------------------------------------------------------
enum : DWORD { CCS_NOMOVEY = 0x0002, CCS_NORESIZE = 0x0004, CCS_NODIVIDER = 0x0040, TBSTYLE_TOOLTIPS = 0x0100,
               TBSTYLE_FLAT = 0x0800 };
// TBSTYLE_BUTTON is 0, so a plain button is one with none of the other bits. TBSTYLE_CHECKGROUP is
// 0x06 and also passes a test for TBSTYLE_CHECK alone.
enum : BYTE { TBSTYLE_BUTTON = 0x00, TBSTYLE_SEP = 0x01, TBSTYLE_CHECK = 0x02, TBSTYLE_GROUP = 0x04,
              TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK };
// Being enabled is a set bit, so a button whose fsState was left at 0 is disabled.
enum : BYTE { TBSTATE_CHECKED = 0x01, TBSTATE_PRESSED = 0x02, TBSTATE_ENABLED = 0x04, TBSTATE_HIDDEN = 0x08 };
struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[2];
    DWORD_PTR dwData;
    INT_PTR iString;
};
struct TBADDBITMAP {
    HINSTANCE hInst;   // null: nID is an HBITMAP
    UINT_PTR nID;
};
enum : UINT { TB_ENABLEBUTTON = 0x02E0, TB_CHECKBUTTON = 0x02E1, TB_PRESSBUTTON = 0x02E2,
              TB_ISBUTTONENABLED = 0x02E3, TB_ISBUTTONCHECKED = 0x02E4, TB_ADDBITMAP = 0x02E5,
              TB_ADDBUTTONSW = 0x02E6, TB_DELETEBUTTON = 0x02E7, TB_GETBUTTON = 0x02E8, TB_BUTTONCOUNT = 0x02E9,
              TB_COMMANDTOINDEX = 0x02EA, TB_GETITEMRECT = 0x02EB, TB_BUTTONSTRUCTSIZE = 0x02EC,
              TB_SETBUTTONSIZE = 0x02ED, TB_SETBITMAPSIZE = 0x02EE, TB_AUTOSIZE = 0x02EF, TB_GETTOOLTIPS = 0x02F0,
              TB_SETTOOLTIPS = 0x02F1, TB_GETSTATE = 0x02F2, TB_SETSTATE = 0x02F3 };

// ---- Pop-up menus -------------------------------------------------------------------------------
enum : UINT { TPM_LEFTALIGN = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_TOPALIGN = 0x0000, TPM_VERTICAL = 0x0040,
              TPM_NONOTIFY = 0x0080, TPM_RETURNCMD = 0x0100 };
struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;   // screen coordinates the menu must not cover
};
// Shows a pop-up menu at (x, y) in screen coordinates and tracks it in a nested
// loop. The chosen id goes to owner as WM_COMMAND, or is returned with
// TPM_RETURNCMD (0 when nothing was chosen). The owner gets WM_ENTERMENULOOP,
// WM_INITMENUPOPUP and, at the end, WM_EXITMENULOOP.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);
// With TPM_RETURNCMD the BOOL carries a command id, so keep it as a number and do not compare it
// with TRUE.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
// The rectangles of the menu bar's items (window coordinates), for layout and tests.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* rect);
