import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP403: one microphone key and no screen. The key switches the device's fifth
// general-purpose input with its press and release and reports both as key 0 of screen 0; the
// host hears nothing of it.
BaseArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP403
    implicitHeight: TolCommonUi.Style.AreaHeight.KP403

    // Inputs 1 to 4 go to 0 and input 5 takes value; a shorter list grows to five entries.
    function _gpiStep(value) {
        const gpi = Array.from(area.bridgeObj.gpi)
        while (gpi.length < 5)
            gpi.push(0)
        for (let i = 0; i < 4; ++i)
            gpi[i] = 0
        gpi[4] = value
        area.bridgeObj.gpi = gpi
        area.bridgeObj.gpiModify(gpi)
    }

    Item {
        width: parent.width
        height: TolCommonUi.Style.itemMaxHeight

        GridLayout {
            id: grid
            // Cells of equal width.
            readonly property real cellWidth: (width - 2 * columnSpacing) / 3
            anchors.fill: parent
            columns: 3
            columnSpacing: 5
            rowSpacing: 5

            TolCommonUi.CommonRect {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: grid.cellWidth
                Layout.minimumHeight: TolCommonUi.Style.itemMinHeight
                Layout.maximumHeight: TolCommonUi.Style.itemMaxHeight
            }
            TolCommonUi.CommonRect {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: grid.cellWidth
                Layout.minimumWidth: 280
                Layout.minimumHeight: TolCommonUi.Style.itemMinHeight
                Layout.maximumHeight: TolCommonUi.Style.itemMaxHeight
            }
            TolCommonUi.CommonRect {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: grid.cellWidth
                Layout.minimumHeight: TolCommonUi.Style.itemMinHeight
                Layout.maximumHeight: TolCommonUi.Style.itemMaxHeight

                // Press mode on a holdable key: a tap and a long press both give a press and
                // then a release, so the input never stays switched on.
                TolCommonUi.IconButton {
                    id: micKey
                    objectName: "micKey"
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    padding: 0
                    icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/button_icons/keyboard-arrow-down.png"
                    icon.width: 40
                    icon.height: 40
                    useClick: false
                    holdable: true
                    on_Pressed: {
                        area._gpiStep(1)
                        area.bridgeObj.screenJoystickAction(area.deviceId, 0, 0, 2, 1)
                    }
                    on_Released: {
                        area._gpiStep(0)
                        area.bridgeObj.screenJoystickAction(area.deviceId, 0, 0, 2, 2)
                    }
                }
            }
        }
    }
}
