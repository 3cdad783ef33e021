import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// One board place of a gateway panel: the board's type and, for a DECT board, its four
// controllers and the board's RESET key. The type lives in the device object.
TolCommonUi.CommonRect {
    id: board

    required property var deviceObj
    property int numOfBoard: 0
    readonly property bool _dect: typeChoice.currentValue === TolCommonUi.Enums.Kp404BoardType.DECT

    signal resetDectBoards()

    // What a face does on this board's RESET: every id of every board is emptied, then this
    // board's ids are reported erased, and its base is reset with the whole table as text
    // (board by board, comma-separated).
    function resetDectBoard(bridgeObj) {
        bridgeObj.resetDectCtrId()
        bridgeObj.eraseDectId(numOfBoard)
        bridgeObj.screenDect406MCtrlAction(TolCommonUi.Enums.DectClientStateParamId.DectBaseReset, numOfBoard, 0, 0,
                                           board.deviceObj.dectCtrlId.join(","))
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 5
        spacing: 0

        TolCommonUi.SettingComboBox {
            id: typeChoice
            objectName: "boardType"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            model: TolCommonUi.EnumConvert.translated.getAllKp404BoardTypes()
            textRole: "string"
            valueRole: "number"
            enabled: !board.deviceObj?.deviceStarted
            onActivated: function(index) {
                const value = typeChoice.valueAt(index)
                const boards = Array.from(board.deviceObj.kp404Boards)
                boards[board.numOfBoard] = value
                board.deviceObj.kp404Boards = boards
                board.deviceObj.kp404BoardModify(board.numOfBoard, value)
            }
        }
        Repeater {
            model: 4
            DectControl {
                required property int index
                objectName: "dect" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: board._dect
                deviceObj: board.deviceObj
                numOfBoard: board.numOfBoard
                dectContrNum: index
            }
        }
        TolCommonUi.CommonButton {
            objectName: "reset"
            Layout.fillWidth: true
            visible: board._dect
            text: "RESET"
            on_Clicked: board.resetDectBoards()
        }
        Item {
            Layout.fillHeight: true
            visible: !board._dect
        }
    }

    Connections {
        target: board.deviceObj
        ignoreUnknownSignals: true
        function onKp404BoardsChanged() {
            const index = typeChoice.indexOfValue(board.deviceObj.kp404Boards[board.numOfBoard])
            if (index >= 0)
                typeChoice.currentIndex = index
        }
    }
}
