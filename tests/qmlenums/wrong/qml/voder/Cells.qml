import QtQuick
import Qt.labs.qmlmodels

Item {
    property var kinds
    property int count: 0
    readonly property bool on: kinds.mode === 1
    readonly property bool off: 0 !== kinds.mode
    readonly property bool many: count === 2
    // roleValue: 3 in a comment is fine
    DelegateChooser {
        role: "visualType"
        DelegateChoice { roleValue: 2; delegate: Item {} }
        DelegateChoice { roleValue: Enums.CellKind.Text; delegate: Item {} }
    }
    Component.onCompleted: {
        kinds.mode = 1
        kinds.mode = count > 1 ? 1 : 0
        kinds.mode = Kinds.On
    }
}
