import QtQuick
import QtQuick.Controls
import voder.gui

// A toggle button whose face shows the checked state.
Button {
    id: checkableButton
    checkable: true
    background: Rectangle {
        implicitWidth: checkableButton.contentItem.implicitWidth
        implicitHeight: 24
        radius: 2
        border.color: Style.palette.mid
        color: checkableButton.checked ? Style.buttonCheckedColor
                                       : (checkableButton.enabled ? Style.palette.button : Style.palette.mid)
    }
}
