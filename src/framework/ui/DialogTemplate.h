#pragma once

#include <QRect>
#include <QStringView>

#include <span>

// A dialog described as data: caption, size and controls in dialog units. The controls
// stand in template order, which is also the tab order.

enum class DialogItemKind {
    PushButton,
    DefPushButton, // the button that Enter presses
    Label,         // static text
    Edit,
    RadioButton,   // checks itself when clicked, unchecks the others of its group
    Icon,          // an icon, text = the resource path of the image
    Picture,       // a picture, text = the resource path of the image
};

// Style flags of a control; a combination of these bits.
enum DialogItemStyle : unsigned {
    DS_None = 0,
    DS_TabStop = 0x0001,       // reachable with Tab
    DS_Group = 0x0002,         // starts a group (radio buttons up to the next group start)
    DS_ReadOnly = 0x0004,      // edit: shown, not typed in
    DS_AutoHScroll = 0x0008,   // edit: text scrolls sideways instead of being limited
    DS_Border = 0x0010,        // edit, picture: a frame around it
    DS_NoPrefix = 0x0020,      // label: '&' is shown as it is, no mnemonic
    DS_Center = 0x0040,        // label: text centred horizontally
    DS_Right = 0x0080,         // label: text right-aligned
    DS_CenterImage = 0x0100,   // label: text centred vertically; picture: image centred
    DS_Sunken = 0x0200,        // picture: sunken edge
    DS_InRow = 0x0400,         // label of a form: stands inside its row, before the field after it
};

struct CDialogItemTemplate
{
    int nID;          // -1 when the control has no identifier
    DialogItemKind kind;
    const char16_t* pszText;
    QRect rect;       // dialog units
    unsigned nStyle;  // DialogItemStyle bits
};

// How a dialog's controls are placed.
enum class DialogLayout {
    // At their rectangles in dialog units, in a dialog of the template's size.
    Placed,
    // In the rows of a form, from their order, sized from their contents; rectangle and size
    // are not used. A label followed by an edit is one row, the label bound to the edit; a
    // radio button followed by edits (and DS_InRow labels between them) is one row; any
    // other control is a row of its own; the buttons stand together at the bottom right.
    Form,
};

struct CDialogTemplate
{
    unsigned nID;
    const char16_t* pszCaption; // nullptr: a window without caption (splash)
    int cx;                     // client size in dialog units (Placed)
    int cy;
    std::span<const CDialogItemTemplate> items;
    DialogLayout layout = DialogLayout::Placed;
};
