import QtQuick
import QtQuick.Controls

// Holder of the module's small shared controls, used as TolCommon.IconButton.
Item {
    // An icon only, tinted in the window text colour, as wide as its icon and padding, with a
    // tooltip after the platform's press-and-hold interval of hovering.
    component IconButton: Button {
        id: iconButton
        display: AbstractButton.IconOnly
        icon.color: iconButton.palette.windowText
        icon.height: 17
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval // qmllint disable type
        ToolTip.timeout: 900
        background.implicitWidth: iconButton.contentItem.implicitWidth
    }
}
