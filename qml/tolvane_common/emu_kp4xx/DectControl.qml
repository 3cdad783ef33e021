import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// One DECT unit on a gateway board: its model, whether it is present (P), its id and its keys
// with their lamps. Every value lives in the device object; each change replaces the whole table.
ColumnLayout {
    id: control

    required property var deviceObj
    required property int numOfBoard
    property int dectContrNum: 0

    readonly property int _model: modelChoice.currentValue ?? TolCommonUi.Enums.DectCtrlType.DECT_406
    readonly property bool _is406: _model === TolCommonUi.Enums.DectCtrlType.DECT_406
    readonly property bool _present: control.deviceObj?.dectCtrlState?.[control.numOfBoard]?.[control.dectContrNum] === true
    readonly property var _lamps: control.deviceObj?.dectButtonLeds?.[control.numOfBoard]?.[control.dectContrNum] ?? []

    spacing: 5

    function _id() {
        return control.deviceObj.dectCtrlId[control.numOfBoard][control.dectContrNum]
    }
    // The table with this controller's entry replaced.
    function _with(table, value) {
        const copy = Array.from(table, row => Array.from(row))
        copy[control.numOfBoard][control.dectContrNum] = value
        return copy
    }
    function _send(param, value) {
        control.deviceObj.screenDect406MCtrlAction(param, control.numOfBoard, control.dectContrNum, value, control._id())
    }
    function _switchUnit() {
        const on = !control._present
        control.deviceObj.dectCtrlState = control._with(control.deviceObj.dectCtrlState, on)
        control.deviceObj.dectCtrlStateModify(control.numOfBoard, control.dectContrNum, on)
        if (on) {
            control._send(TolCommonUi.Enums.DectClientStateParamId.DectUnitAppear, control._model)
            control.deviceObj.dectIdModify(control.numOfBoard, control.dectContrNum, control._id())
        } else {
            control._send(TolCommonUi.Enums.DectClientStateParamId.DectUnitDisappear, control._model)
        }
    }

    component DectKey: ToolButton {
        id: key
        required property int keyNumber
        property color lamp: "grey"
        // Keys 2 and R only work on the models that have them.
        property bool live: true
        property bool _down: false

        // Marked down only once the press went out: a press that failed sends no release.
        function _report(down) {
            control._send(down ? TolCommonUi.Enums.DectClientStateParamId.DectButtonPress
                               : TolCommonUi.Enums.DectClientStateParamId.DectButtonRelease, keyNumber)
            _down = down
        }

        implicitWidth: 20
        implicitHeight: 30
        padding: 0
        font.pixelSize: 12
        contentItem: Text {
            text: key.text
            font: key.font
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "black"
        }
        background: Rectangle {
            radius: 2
            color: key.lamp
        }
        onPressed: if (live) _report(true)
        onReleased: if (live && _down) _report(false)
        // A key that goes while down lets the unit know it is up again.
        Component.onDestruction: if (_down && control.deviceObj) _report(false)
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 5
        Layout.rightMargin: 5
        Layout.topMargin: 5
        spacing: 5

        TolCommonUi.CommonLabel {
            objectName: "number"
            Layout.preferredHeight: 30
            text: control.dectContrNum + 1
            verticalAlignment: Text.AlignVCenter
        }
        TolCommonUi.SettingComboBox {
            id: modelChoice
            objectName: "modelChoice"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.minimumWidth: 80
            Layout.preferredHeight: 30
            font.pixelSize: 10
            model: TolCommonUi.EnumConvert.translated.getAllDectCtrlTypes()
            textRole: "string"
            valueRole: "number"
            displayText: currentText.substring(2)
            enabled: !control.deviceObj?.deviceStarted
            onActivated: function(index) {
                const value = modelChoice.valueAt(index)
                control.deviceObj.dectCtrlType = control._with(control.deviceObj.dectCtrlType, value)
                control.deviceObj.dectTypeModify(control.numOfBoard, control.dectContrNum, value)
            }
        }
        Button {
            id: presentKey
            objectName: "keyP"
            implicitWidth: 20
            implicitHeight: 30
            padding: 0
            text: "P"
            contentItem: Text {
                text: presentKey.text
                font: presentKey.font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: "black"
            }
            background: Rectangle {
                radius: 2
                color: control._present ? "white" : "grey"
            }
            onClicked: control._switchUnit()
        }
        DectKey {
            objectName: "key0"
            keyNumber: 0
            text: control._is406 ? "G" : "1"
            lamp: control._lamps[0] ?? "grey"
        }
        Item { Layout.fillWidth: true }
        DectKey {
            objectName: "key1"
            keyNumber: 1
            text: "2"
            lamp: control._lamps[1] ?? "grey"
            live: !control._is406
            opacity: control._is406 ? 0 : 1
        }
        // R shows the lamp of key 2.
        DectKey {
            objectName: "key4"
            keyNumber: 4
            text: "R"
            lamp: control._lamps[1] ?? "grey"
            live: !control._is406
            opacity: control._is406 ? 0 : 1
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 5
        Layout.rightMargin: 5
        Layout.bottomMargin: 5
        spacing: 5

        TolCommonUi.SettingTextField {
            id: idField
            objectName: "idField"
            Layout.fillWidth: true
            Layout.minimumWidth: 118
            Layout.preferredHeight: 30
            maximumLength: 10
            validator: RegularExpressionValidator { regularExpression: /[0-9A-Fa-f]+/ }
            text: control.deviceObj?.dectCtrlId?.[control.numOfBoard]?.[control.dectContrNum] ?? ""
            enabled: !control._present
            onEditingFinished: control.deviceObj.dectCtrlId = control._with(control.deviceObj.dectCtrlId, idField.text)
        }
        DectKey {
            objectName: "key2"
            keyNumber: 2
            text: "3"
            lamp: control._lamps[2] ?? "grey"
            visible: !control._is406
        }
        DectKey {
            objectName: "key3"
            keyNumber: 3
            text: "4"
            lamp: control._lamps[3] ?? "grey"
            visible: !control._is406
        }
    }

    Connections {
        target: control.deviceObj
        ignoreUnknownSignals: true
        function onDectCtrlTypeChanged() {
            const wanted = control.deviceObj.dectCtrlType[control.numOfBoard][control.dectContrNum]
            const index = modelChoice.indexOfValue(wanted)
            if (index >= 0)
                modelChoice.currentIndex = index
        }
    }
}
