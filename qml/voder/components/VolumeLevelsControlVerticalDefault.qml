import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The default strip: meters and gain sliders on the full dB scale, a typed gain and a reset
// button under each slider, the abonent's test-mode buttons and the console's PFL buttons.
// The linter of Qt 6.4 does not resolve another file's inline components: it is off for them.
// qmllint disable
VolumeLevelsControlVertical {
    id: root

    property bool enableLevelControl: true
    readonly property bool _usable: !!abonent && abonent.valid
    readonly property var _pfl: _icom_data_manager ? _icom_data_manager.pflParams : null
    readonly property bool _pflHere: _usable && !!_pfl && _pfl.abonentId === abonent.abonentId
    readonly property int _testMode: abonent ? abonent.testMode : 0

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    // Both sliders back to 0 dB as the program's move: nothing is sent for it, since nobody chose
    // that gain (a DECT abonent is shown at 0 dB).
    function resetLevel() {
        inRow.sliderItem.followGain(0)
        outRow.sliderItem.followGain(0)
    }

    function _window(name) {
        return typeof appWindow !== "undefined" && !!appWindow && typeof appWindow[name] === "function"
    }
    // The main window's test-mode rules over the abonent's mode.
    function _windowSays(name) { return _window(name) && appWindow[name](_testMode) }
    function _setTestMode(mode) {
        if (_usable)
            abonent.setAndResolveTestMode(mode)
    }
    function _pflChecked(types) { return _pflHere && types.indexOf(_pfl.pflType) >= 0 }
    function _setPfl(types, type) {
        if (!_usable)
            return
        if (_pflChecked(types))
            _icom_data_manager.setPflType("", TolCommonUi.Enums.PflType.Off)
        else
            _icom_data_manager.setPflType(abonent.abonentId, type)
    }

    Component.onCompleted: {
        disableWheel(inRow.sliderItem)
        disableWheel(outRow.sliderItem)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: root.rowLayoutSpacing

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillHeight: true
            spacing: root.rowLayoutSpacing

            ColumnLayout {
                objectName: "inputColumn"
                visible: root.enableInput
                Layout.fillHeight: true
                spacing: 0
                Text {
                    objectName: "inLabel"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: root.topHeight
                    Layout.alignment: Qt.AlignRight
                    horizontalAlignment: Text.AlignRight
                    text: qsTr("In:")
                    color: Style.palette.windowText
                }
                TolCommonUi.VolumeLevelsControlVerticalBase.LeftInputRow {
                    id: inRow
                    enabled: root.enableLevelControl
                }
                RowLayout {
                    Layout.preferredHeight: root.footerHeight
                    Layout.alignment: Qt.AlignRight
                    spacing: 0
                    TolCommonUi.VolumeLevelsControlVerticalBase.ResetButton {
                        objectName: "inReset"
                        visible: root.enableInput && root.enableInSlider
                        enabled: root.enableLevelControl
                        onClicked: inRow.sliderItem.updateGain(0)
                    }
                    TolCommonUi.VolumeLevelsControlVerticalBase.AudioLevelText {
                        objectName: "inGainText"
                        visible: root.enableInput && root.enableInSlider
                        enabled: root.enableLevelControl
                        Layout.preferredWidth: root.sliderTextWidth
                        Layout.preferredHeight: 24
                        audioSlider: inRow.sliderItem
                    }
                }
            }
            ColumnLayout {
                objectName: "scaleColumn"
                Layout.fillHeight: true
                spacing: 0
                Item { Layout.preferredHeight: root.topHeight; Layout.preferredWidth: 1 }
                TolCommonUi.VolumeLevelsControlVerticalBase.AudioLevelScale {
                    objectName: "scale"
                    Layout.fillHeight: true
                    topLimit: root.topLimit
                    bottomLimit: root.bottomLimit
                    showLeftTickmarks: root.enableInput
                    showRightTickmarks: root.enableOutput
                }
                Text {
                    Layout.preferredHeight: root.footerHeight
                    Layout.alignment: Qt.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("dB")
                    color: Style.palette.windowText
                }
            }
            ColumnLayout {
                objectName: "outputColumn"
                visible: root.enableOutput
                Layout.fillHeight: true
                spacing: 0
                Text {
                    objectName: "outLabel"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: root.topHeight
                    Layout.alignment: Qt.AlignLeft
                    text: qsTr("Out:")
                    color: Style.palette.windowText
                }
                TolCommonUi.VolumeLevelsControlVerticalBase.RightOutputRow {
                    id: outRow
                    enabled: root.enableLevelControl
                }
                RowLayout {
                    Layout.preferredHeight: root.footerHeight
                    Layout.alignment: Qt.AlignLeft
                    spacing: 0
                    TolCommonUi.VolumeLevelsControlVerticalBase.AudioLevelText {
                        objectName: "outGainText"
                        visible: root.enableOutput && root.enableOutSlider
                        enabled: root.enableLevelControl
                        Layout.preferredWidth: root.sliderTextWidth
                        Layout.preferredHeight: 24
                        audioSlider: outRow.sliderItem
                    }
                    TolCommonUi.VolumeLevelsControlVerticalBase.ResetButton {
                        objectName: "outReset"
                        visible: root.enableOutput && root.enableOutSlider
                        enabled: root.enableLevelControl
                        onClicked: outRow.sliderItem.updateGain(0)
                    }
                }
            }
        }

        RowLayout {
            objectName: "testButtons"
            Layout.alignment: Qt.AlignHCenter
            spacing: root.rowLayoutSpacing
            Repeater {
                model: [
                    { name: "tone1", tip: qsTr("Tone#1"), icon: Icons.tone1Control, mode: TolCommonUi.Enums.ETestMode.Tone },
                    { name: "tone2", tip: qsTr("Tone#2"), icon: Icons.tone2Control, mode: TolCommonUi.Enums.ETestMode.Tone2 },
                    { name: "loop", tip: qsTr("Loop"), icon: Icons.loopControl, mode: TolCommonUi.Enums.ETestMode.Loop },
                    { name: "loopBack", tip: qsTr("Loop back"), icon: Icons.loopBackControl, mode: TolCommonUi.Enums.ETestMode.LoopBack }
                ]
                TolCommonUi.VolumeLevelsControlVerticalBase.PflControlIconButton {
                    required property var modelData
                    objectName: modelData.name + "Button"
                    Layout.fillWidth: true
                    ToolTip.text: modelData.tip
                    icon.source: modelData.icon
                    enabled: root._usable && root._windowSays(modelData.name + "Available")
                    checked: root._windowSays(modelData.name + "Enabled")
                    // The click flips the mark; the binding sets it again when the mode changes.
                    onClicked: root._setTestMode(modelData.mode)
                }
            }
        }

        RowLayout {
            objectName: "pflButtons"
            Layout.alignment: Qt.AlignHCenter
            spacing: root.rowLayoutSpacing
            Repeater {
                model: [
                    { name: "listen", tip: qsTr("Listen"), icon: Icons.listeningControl, type: TolCommonUi.Enums.PflType.Listen,
                      checkedFor: [TolCommonUi.Enums.PflType.Listen] },
                    { name: "speak", tip: qsTr("Speak"), icon: Icons.speakingControl, type: TolCommonUi.Enums.PflType.Speak,
                      checkedFor: [TolCommonUi.Enums.PflType.Speak, TolCommonUi.Enums.PflType.ServerSpeak, TolCommonUi.Enums.PflType.MixSpeak] },
                    { name: "dialog", tip: qsTr("Dialog"), icon: Icons.dialogueControl, type: TolCommonUi.Enums.PflType.Dialog,
                      checkedFor: [TolCommonUi.Enums.PflType.Dialog] }
                ]
                TolCommonUi.VolumeLevelsControlVerticalBase.PflControlIconButton {
                    required property var modelData
                    objectName: modelData.name + "Button"
                    ToolTip.text: modelData.tip
                    icon.source: modelData.icon
                    enabled: root._usable
                    checked: root._pflChecked(modelData.checkedFor)
                    onClicked: root._setPfl(modelData.checkedFor, modelData.type)
                }
            }
        }
    }
}
