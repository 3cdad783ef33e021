import QtQuick
import QtQuick.Controls
import voder.gui

// Read-only, selectable text; the user of the field sets state "active" or "inactive".
TextField {
    id: readOnlyField
    readOnly: true
    wrapMode: TextInput.WordWrap
    selectByMouse: true
    color: Style.palette.text
    palette.base: Style.palette.base
    background: Rectangle {
        radius: 2
        border.width: 1
        border.color: Style.pageBorderColor
        color: readOnlyField.state === "active" ? Style.activeBkgColor
                                                : (readOnlyField.state === "inactive" ? Style.inactiveBkgColor
                                                                                      : Style.pageBackgroundColor)
    }
    states: [
        State { name: "active" },
        State { name: "inactive" }
    ]
    ContextMenuMouseArea {
        enableCut: false
        enablePaste: false
    }
}
