import QtQuick
import QtQuick.Controls
import voder.gui

// An icon only, tinted in the window text colour, with a tool tip while hovered.
Button {
    id: iconButton
    property string toolTipText: ""
    display: AbstractButton.IconOnly
    icon.color: Style.palette.windowText
    icon.height: 17
    hoverEnabled: true
    background.implicitWidth: iconButton.contentItem.implicitWidth
    PlainToolTip {
        visible: iconButton.hovered && text !== ""
        text: iconButton.toolTipText
        timeout: 900
    }
}
