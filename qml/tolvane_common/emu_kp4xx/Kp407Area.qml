import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP407 gateway: two board places between two blank frames; no screen.
BaseArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP407
    implicitHeight: TolCommonUi.Style.AreaHeight.KP407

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
                    id: slot
                    required property int index
                    objectName: "board" + index
                    Layout.fillHeight: true
                    Layout.preferredWidth: 280
                    Layout.minimumWidth: 280
                    Layout.maximumWidth: 280
                    deviceObj: area.deviceObj
                    numOfBoard: index
                    onResetDectBoards: slot.resetDectBoard(area.bridgeObj)
                }
            }
            TolCommonUi.CommonRect {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }
}
