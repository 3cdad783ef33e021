import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui as Common
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The level controls on one page for the kit-meters shots: sliders, horizontal meters at several
// levels, mono and stereo vertical meters with gains and tick marks, the "Applied" banner, the
// change-password dialog with a server error, and the date picker.
Rectangle {
    id: gallery
    anchors.fill: parent
    color: Common.Style.palette.window
    palette: Common.Style.palette
    property alias passwordDialog: passwordDialog

    FakeAbonent { id: mono; audioIoMode: 1; inVu: -12; outVu: 4; inGain: 3.5; outGain: -6 }
    FakeAbonent { id: stereo; audioIoMode: 4; inVu: 8; inVuStereoSecond: 2; outVu: -30; outVuStereoSecond: -45; inGain: -20; outGain: 0 }

    Component.onCompleted: {
        stereoLevels.gainApplied()
        passwordDialog.changePassword("operator", "Change password")
        passwordDialog.showError("The password must be at least 12 characters long and contain a digit")
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 40

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 640
            spacing: 12
            Label { text: "Sliders"; color: Common.Style.palette.windowText }
            TolCommonUi.CommonSlider { Layout.preferredWidth: 300; from: 0; to: 100; value: 40 }
            TolCommonUi.CommonGainSlider { Layout.preferredWidth: 300; Layout.preferredHeight: 24; from: -60; to: 12; value: 0 }
            Label { text: "Horizontal meters: -100, -50, -6, +3, +9 dB"; color: Common.Style.palette.windowText }
            Repeater {
                model: [-100, -50, -6, 3, 9]
                TolCommonUi.CommonVolumeControlHorizontal {
                    required property int modelData
                    Layout.preferredWidth: 600
                    Layout.preferredHeight: 42
                    inLevel: modelData
                    showIndicatorTickmarks: true
                    showTopScaleTickmarks: true
                    showBottomScaleTickmarks: true
                }
            }
            Label { text: "Date picker"; color: Common.Style.palette.windowText }
            Common.DateTimePicker {
                showNavigation: true
                showSelectTimeBar: true
                width: 260
                pickedDate: new Date(2024, 4, 17, 9, 30, 0)
            }
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 30
            KitLevelsLayout {
                Layout.preferredWidth: 150
                Layout.preferredHeight: 360
                abonent: mono
                showTickmarks: true
            }
            KitLevelsLayout {
                id: stereoLevels
                Layout.preferredWidth: 170
                Layout.preferredHeight: 360
                abonent: stereo
                showTickmarks: true
            }
        }
    }

    TolCommonUi.LoginPasswordDialogWindow {
        id: passwordDialog
    }
}
