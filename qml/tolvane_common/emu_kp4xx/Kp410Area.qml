import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP410: a screen with two keys (0 and 1) and the gain encoder 2.
BaseArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP410
    implicitHeight: TolCommonUi.Style.AreaHeight.KP410

    Item {
        width: parent.width
        height: 150

        GridLayout {
            anchors.fill: parent
            columns: 4
            rowSpacing: 4
            columnSpacing: 4

            FaceFrame {
                Layout.minimumWidth: 150
            }
            FaceFrame {
                Layout.fillWidth: false
                Layout.preferredWidth: 240

                ScreenKeysAndGain {
                    anchors.fill: parent
                    face: area
                    btnAmount: 2
                    encoderId: 2
                }
            }
            // Kept for a block of inputs and outputs.
            FaceFrame {
                Layout.fillWidth: false
                Layout.preferredWidth: 220
            }
            FaceFrame {
                Layout.minimumWidth: 150
            }
        }
    }
}
