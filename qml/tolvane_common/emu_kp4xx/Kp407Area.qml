import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP407 gateway: two board places between two blank frames; no screen.
BaseArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP407
    implicitHeight: TolCommonUi.Style.AreaHeight.KP407

    // Every id of every board is emptied, then the board's own ids are reported erased, and the
    // board's base is reset with the whole table as text (board by board, comma-separated).
    function resetDectBoard(numOfBoard) {
        area.bridgeObj.resetDectCtrId()
        area.bridgeObj.eraseDectId(numOfBoard)
        area.bridgeObj.screenDect406MCtrlAction(TolCommonUi.Enums.DectClientStateParamId.DectBaseReset, numOfBoard, 0, 0,
                                                 area.deviceObj.dectCtrlId.join(","))
    }

    Item {
        width: parent.width
        height: 350

        GridLayout {
            anchors.fill: parent
            columns: 4
            columnSpacing: 4
            rowSpacing: 4

            TolCommonUi.CommonRect {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            Repeater {
                model: 2
                CommonBoard {
                    required property int index
                    objectName: "board" + index
                    Layout.fillHeight: true
                    Layout.preferredWidth: 280
                    Layout.minimumWidth: 280
                    Layout.maximumWidth: 280
                    deviceObj: area.deviceObj
                    numOfBoard: index
                    onResetDectBoards: area.resetDectBoard(numOfBoard)
                }
            }
            TolCommonUi.CommonRect {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }
}
