import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The extended strip: meters and always-enabled gain sliders on the full scale, a spin box per
// side with one "dB" reset for both, and the abonent-side and server-side listen keys whose tint
// shows the console's PFL with the abonent and whose icon shows its tones and loops.
// The linter of Qt 6.4 does not resolve another file's inline components: it is off for them.
// qmllint disable
VolumeLevelsControlVertical {
    id: root

    readonly property color redBlend: "#DB0000"
    readonly property color greenBlend: "#46DB00"
    readonly property color blueBlend: "#0072DB"
    readonly property color purpleBlend: "#BC2EFF"
    readonly property string _controlImages: "qrc:/qt/qml/voder/gui/qml/resources/images/control/"

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Component.onCompleted: {
        disableWheel(inRow.sliderItem)
        disableWheel(outRow.sliderItem)
    }

    // The icon of a listen key: loop back first, then the side's tone (with the loop), the loop.
    function iconFile(side_tone, side_tone2) {
        if (!abonent)
            return ""
        if (abonent.hasLoopBack)
            return "20x20FFLoop.png"
        if (side_tone)
            return abonent.hasLoop ? "20x20ToneFBLoop.png" : "20x20Tone.png"
        if (side_tone2)
            return abonent.hasLoop ? "20x20Tone2FBLoop.png" : "20x20Tone2.png"
        return abonent.hasLoop ? "20x20FBLoop.png" : ""
    }
    // The tint of a listen key by the abonent's PFL type and the side's tones.
    function tint(server_side, side_has_tone) {
        if (!abonent)
            return ""
        const P = TolCommonUi.Enums.PflType
        const type = abonent.pflType
        const speak = server_side ? [P.ServerSpeak, P.MixSpeak] : [P.Speak, P.MixSpeak]
        const dialog = server_side ? [P.ServerDialog, P.MixDialog] : [P.Dialog, P.MixDialog]
        const listen = server_side ? [P.Listen, P.ServerListen] : [P.Listen, P.AbonentListen]
        if (speak.indexOf(type) >= 0)
            return String(blueBlend)
        if (dialog.indexOf(type) >= 0)
            return String(redBlend)
        if (listen.indexOf(type) >= 0)
            return String(side_has_tone ? purpleBlend : greenBlend)
        return ""
    }

    component ExtendedControlButton: Common.ManagerMatrixButton {
        id: key
        property bool sideHasTone: false
        property bool sideHasTone2: false
        width: 36
        height: 36
        implicitWidth: 36
        hoverEnabled: false
        display: AbstractButton.IconOnly
        icon.width: 20
        icon.height: 20
        icon.color: Style.palette.windowText
        icon.source: {
            const file = root.iconFile(sideHasTone, sideHasTone2)
            return file === "" ? "" : root._controlImages + file
        }
        enabled: !!root.abonent && !root.abonent.hasLoopBack
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 4

        GridLayout {
            id: grid
            objectName: "extendedGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: (root.enableInput ? 1 : 0) + (root.enableOutput ? 1 : 0) + 1
            rowSpacing: 0
            columnSpacing: 0

            Text {
                objectName: "inLabel"
                visible: root.enableInput
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("In:")
                color: Style.palette.windowText
            }
            Item { Layout.preferredHeight: root.topHeight; Layout.fillWidth: true }
            Text {
                objectName: "outLabel"
                visible: root.enableOutput
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Out:")
                color: Style.palette.windowText
            }

            TolCommonUi.VolumeLevelsControlVerticalBase.LeftInputRow {
                id: inRow
                visible: root.enableInput
            }
            TolCommonUi.VolumeLevelsControlVerticalBase.AudioLevelScale {
                objectName: "scale"
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignHCenter
                topLimit: root.topLimit
                bottomLimit: root.bottomLimit
                showLeftTickmarks: root.enableInput
                showRightTickmarks: root.enableOutput
            }
            TolCommonUi.VolumeLevelsControlVerticalBase.RightOutputRow {
                id: outRow
                visible: root.enableOutput
            }

            Common.AudioSpinBox {
                id: inSpin
                objectName: "inSpin"
                visible: root.enableInput
                Layout.alignment: Qt.AlignHCenter
                audioSlider: inRow.sliderItem
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(inSpin.visible ? inSpin.implicitHeight : 0,
                                                 outSpin.visible ? outSpin.implicitHeight : 0)
                Button {
                    id: resetButton
                    objectName: "dbButton"
                    anchors.centerIn: parent
                    flat: true
                    text: qsTr("dB")
                    hoverEnabled: true
                    ToolTip.text: qsTr("Reset")
                    ToolTip.visible: hovered
                    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
                    ToolTip.timeout: 900
                    onClicked: {
                        inRow.sliderItem.updateGain(0)
                        outRow.sliderItem.updateGain(0)
                    }
                }
            }
            Common.AudioSpinBox {
                id: outSpin
                objectName: "outSpin"
                visible: root.enableOutput
                Layout.alignment: Qt.AlignHCenter
                audioSlider: outRow.sliderItem
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: implicitWidth
            spacing: 0
            Repeater {
                model: [
                    { name: "ab", label: qsTr("AB"), server: false },
                    { name: "srv", label: qsTr("SRV"), server: true }
                ]
                ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 36  // equal shares of the row
                    Layout.minimumWidth: 36
                    spacing: 0
                    ExtendedControlButton {
                        objectName: parent.modelData.name + "Button"
                        Layout.alignment: Qt.AlignHCenter
                        sideHasTone: !!root.abonent && (parent.modelData.server ? root.abonent.hasToneServer : root.abonent.hasTone)
                        sideHasTone2: !!root.abonent && (parent.modelData.server ? root.abonent.hasTone2Server : root.abonent.hasTone2)
                        blendColor: root.tint(parent.modelData.server, sideHasTone || sideHasTone2)
                        onClicked: {
                            if (parent.modelData.server)
                                _icom_data_manager.toggleAndApplyServerListen(root.abonent.id)
                            else
                                _icom_data_manager.toggleAndApplyAbonentListen(root.abonent.id)
                        }
                    }
                    Text {
                        Layout.fillWidth: true  // lets the column grow to its share
                        horizontalAlignment: Text.AlignHCenter
                        text: parent.modelData.label
                        color: Style.palette.windowText
                    }
                }
            }
        }
    }
}
