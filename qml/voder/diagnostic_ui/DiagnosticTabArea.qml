import QtQuick
import QtQuick.Controls
import voder.gui
import voder.gui as Common

// The diagnostics page of one device: its properties on the left, its tests on the right. The
// split's sizes are not kept between runs.
Item {
    id: diagnosticTab
    objectName: "diagnosticTabArea"

    property var device: null
    property alias testsArea: tests_area
    property alias propertiesArea: properties_area

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal

        Item {
            SplitView.minimumWidth: 200
            Common.ScrollFlickable {
                anchors.fill: parent
                anchors.rightMargin: Style.itemsMargin
                DevicePropertiesArea {
                    id: properties_area
                    objectName: "devicePropertiesArea"
                    device: diagnosticTab.device
                }
            }
        }
        // A page narrower than the tests' layout scrolls them sideways instead of cutting them
        // off at the window's edge.
        Item {
            SplitView.minimumWidth: 300
            SplitView.fillWidth: true
            Common.ScrollFlickable {
                objectName: "testsScroll"
                anchors.fill: parent
                anchors.leftMargin: Style.itemsMargin
                minimumContentWidth: tests_area.implicitWidth
                TestsArea {
                    id: tests_area
                    device: diagnosticTab.device
                }
            }
        }
    }
}
