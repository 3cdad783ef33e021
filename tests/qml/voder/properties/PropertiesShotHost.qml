import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The single-device property page as its area lays it out, over one device and its abonent: the
// device's common rows and VOX, the abonent's rows and sound processing, and the box of the
// device's type with its page (which scrolls when taller than the window). The box titles are
// the page's own texts, so a shot in another language shows them translated.
Rectangle {
    id: host
    required property var device
    required property var abonent

    color: Style.palette.window
    palette: Style.palette

    RowLayout {
        anchors.fill: parent
        anchors.margins: Style.defaultMargin
        spacing: Style.defaultMargin

        // Inline components of a module type are beyond qmllint 6.4.
        // qmllint disable
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 520
            Layout.maximumWidth: 520
            Layout.minimumWidth: 400
            spacing: Style.defaultMargin
            Common.VoderGroupBox {
                Layout.fillWidth: true
                title: qsTranslate("DeviceAndAbonentPropertiesArea", "Device properties")
                expanded: true
                DevicePropertiesComponents.CommonProperties {
                    width: parent.width
                    device: host.device
                    additionalExpanded: true
                    customExpanded: true
                }
            }
            Common.VoderGroupBox {
                Layout.fillWidth: true
                title: qsTranslate("DeviceAndAbonentPropertiesArea", "VOX")
                expanded: true
                DevicePropertiesComponents.Vox {
                    x: Style.defaultMargin
                    width: parent.width - 2 * Style.defaultMargin
                    device: host.device
                    abonent: host.abonent
                }
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 520
            Layout.maximumWidth: 520
            Layout.minimumWidth: 400
            spacing: Style.defaultMargin
            Common.VoderGroupBox {
                Layout.fillWidth: true
                title: qsTranslate("DeviceAndAbonentPropertiesArea", "Abonent properties")
                expanded: true
                AbonentPropertiesComponents.CommonProperties {
                    width: parent.width
                    abonent: host.abonent
                }
            }
            Common.VoderGroupBox {
                Layout.fillWidth: true
                title: qsTranslate("DeviceAndAbonentPropertiesArea", "Sound processing")
                expanded: true
                AbonentPropertiesComponents.SoundProcessing {
                    width: parent.width
                    abonent: host.abonent
                }
            }
        }
        // qmllint enable
        // At 1280 px the two columns above give up some width, so that the type page is seen at a
        // width the properties pane has, not squeezed to what is left over.
        Flickable {
            id: typeScroll
            Layout.fillWidth: true
            Layout.minimumWidth: 300
            Layout.fillHeight: true
            contentHeight: typeBox.height
            clip: true
            ScrollBar.vertical: ScrollBar { policy: typeScroll.contentHeight > typeScroll.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
            Common.VoderGroupBox {
                id: typeBox
                width: typeScroll.width - 14
                title: host.device ? TolCommonUi.EnumConvert.translated.deviceTypeToStr(host.device.deviceType) : ""
                expanded: true
                DeviceSpecificProperties {
                    width: parent.width
                    device: host.device
                    abonent: host.abonent
                }
            }
        }
    }
}
