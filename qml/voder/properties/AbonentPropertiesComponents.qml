import QtQuick
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The abonent part of the property page; the areas use the inline components only.
Item {
    id: componentsRoot

    component CommonProperties: ColumnLayout {
        id: abonentProps
        required property var abonent
        property bool showDeviceType: false
        readonly property bool _hasAbonent: !!abonent
        readonly property bool _usable: _hasAbonent && abonent.valid === true
        readonly property bool _audioIoShown: !_hasAbonent || abonent.isKp4xx !== true

        function getTrunkRole() {
            if (_hasAbonent && abonent.deviceType === TolCommonUi.Enums.DeviceType.Trunk) // qmllint disable type
                return abonent.trunkRole
            return TolCommonUi.Enums.TrunkRole.Unknown // qmllint disable type
        }

        spacing: Style.defaultMargin

        EqualColumnsGrid {
            id: abonentGrid
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            Common.GridLabel {
                Layout.preferredWidth: abonentGrid.cellWidth
                visible: abonentProps.showDeviceType
                text: qsTr("Device type")
            }
            Common.GridLabel {
                objectName: "deviceTypeLabel"
                Layout.preferredWidth: abonentGrid.cellWidth
                visible: abonentProps.showDeviceType
                text: abonentProps._hasAbonent ? TolCommonUi.EnumConvert.translated.deviceTypeToStr(abonentProps.abonent.deviceType) : ""
            }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Abonent ID") }
            Common.ReadOnlyTextField {
                wrapMode: TextInput.NoWrap
                objectName: "abonentIdField"
                Layout.fillWidth: true
                Layout.preferredWidth: abonentGrid.cellWidth
                text: abonentProps._hasAbonent ? String(abonentProps.abonent.id) : ""
            }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Title") }
            Common.ObjectTextField {
                objectName: "titleField"
                Layout.fillWidth: true
                Layout.preferredWidth: abonentGrid.cellWidth
                object: abonentProps.abonent
                propertyName: "title"
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
                // A linked trunk abonent and the abonents of a trunk partner take their titles from the other side.
                enabled: abonentProps._hasAbonent && !abonentProps.abonent.linkedAbonentId
                         && abonentProps.getTrunkRole() !== TolCommonUi.Enums.TrunkRole.Partner // qmllint disable type
            }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Enabled") }
            Common.ObjectCheckBox {
                objectName: "enabledCheckBox"
                object: abonentProps.abonent
                propertyName: "enabled"
                enabled: abonentProps._usable && abonentProps.abonent.deviceType !== TolCommonUi.Enums.DeviceType.Virtual // qmllint disable type
            }
            Common.GridLabel {
                Layout.preferredWidth: abonentGrid.cellWidth
                visible: abonentProps._audioIoShown
                text: qsTr("Audio IO Num")
            }
            Common.ReadOnlyTextField {
                wrapMode: TextInput.NoWrap
                objectName: "audioIoNumField"
                Layout.fillWidth: true
                Layout.preferredWidth: abonentGrid.cellWidth
                visible: abonentProps._audioIoShown
                text: abonentProps._hasAbonent && abonentProps.abonent.audioIoNum !== undefined
                      ? String(abonentProps.abonent.audioIoNum) : ""
            }
            Common.GridLabel {
                Layout.preferredWidth: abonentGrid.cellWidth
                visible: abonentProps._audioIoShown
                text: qsTr("Audio IO Mode")
            }
            Common.ReadOnlyTextField {
                wrapMode: TextInput.NoWrap
                objectName: "audioIoModeField"
                Layout.fillWidth: true
                Layout.preferredWidth: abonentGrid.cellWidth
                visible: abonentProps._audioIoShown
                text: abonentProps._hasAbonent ? TolCommonUi.EnumConvert.translated.audioIoModeToStr(abonentProps.abonent.audioIoMode) : ""
            }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Comment") }
            Common.ObjectTextField {
                objectName: "commentField"
                Layout.fillWidth: true
                Layout.preferredWidth: abonentGrid.cellWidth
                object: abonentProps.abonent
                propertyName: "comment"
            }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Group") }
            RowLayout {
                Layout.preferredWidth: abonentGrid.cellWidth
                // The shared box shows each group's colour beside its name.
                Common.MatrixGroupComboBox {
                    id: groupBox
                    objectName: "groupBox"
                    Layout.fillWidth: true
                    object: abonentProps.abonent
                    propertyName: "matrixGroupId"
                    model: _matrix_group_sort_model
                }
                Common.TolButton {
                    objectName: "clearGroupButton"
                    visible: groupBox.currentIndex !== -1
                    text: qsTr("Clear group")
                    onClicked: if (abonentProps._hasAbonent) abonentProps.abonent.matrixGroupId = ""
                }
            }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Show group") }
            Common.ObjectCheckBox { objectName: "showGroupCheckBox"; object: abonentProps.abonent; propertyName: "showGroup" }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Mute In") }
            Common.ObjectCheckBox { objectName: "muteInCheckBox"; object: abonentProps.abonent; propertyName: "muteIn" }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Mute Out") }
            Common.ObjectCheckBox { objectName: "muteOutCheckBox"; object: abonentProps.abonent; propertyName: "muteOut" }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Alias") }
            Common.ObjectTextField {
                objectName: "aliasField"
                Layout.fillWidth: true
                Layout.preferredWidth: abonentGrid.cellWidth
                object: abonentProps.abonent
                propertyName: "alias"
            }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Show alias") }
            Common.ObjectCheckBox { objectName: "showAliasCheckBox"; object: abonentProps.abonent; propertyName: "showAlias" }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Enable logging") }
            Common.ObjectCheckBox { objectName: "loggingCheckBox"; object: abonentProps.abonent; propertyName: "enableLogging" }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Do not create directories") }
            Common.ObjectCheckBox {
                objectName: "rootFolderCheckBox"
                object: abonentProps.abonent
                propertyName: "writeAudioLogsToRootFolder"
            }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Service tap logging mode") }
            Common.ObjectComboBox {
                objectName: "tapModeBox"
                Layout.fillWidth: true
                Layout.preferredWidth: abonentGrid.cellWidth
                object: abonentProps.abonent
                propertyName: "logServiceTapMode"
                // The object names the modes once; named again here, so a new language renames them.
                model: {
                    const texts = TolCommonUi.EnumConvert.translated
                    const modes = abonentProps._hasAbonent && abonentProps.abonent.availableLogServiceTapModes
                                ? abonentProps.abonent.availableLogServiceTapModes : []
                    return modes.map(mode => ({ number: mode.number, string: texts.serviceTapModeToStr(mode.number) }))
                }
            }
            Common.GridLabel {
                Layout.preferredWidth: abonentGrid.cellWidth
                visible: muteRow.visible
                text: qsTr("Muting on the device")
            }
            MutingRow {
                id: muteRow
                objectName: "globalMuteRow"
                Layout.preferredWidth: abonentGrid.cellWidth
                visible: !abonentProps._hasAbonent || abonentProps.abonent.isKp412Like !== true
                object: abonentProps.abonent
                enabledName: "globalAutoMuteEnabled"
                levelName: "globalAutoMuteLevelDb"
            }
            Common.GridLabel { Layout.preferredWidth: abonentGrid.cellWidth; text: qsTr("Enable logging of events in the database") }
            Common.ObjectCheckBox { objectName: "dbLoggingCheckBox"; object: abonentProps.abonent; propertyName: "enableDBLogging" }
        }

        Common.VoderGroupBox {
            id: customBox
            objectName: "customAttributesBox"
            Layout.fillWidth: true
            Layout.bottomMargin: matricesBox.visible ? -abonentProps.spacing : 0
            borderType: 2
            title: qsTr("Custom attributes")
            visible: _icom_data_manager.abonentCustomAttributesTitles.length > 0
            CustomAttributesProperties {
                x: Style.defaultMargin
                width: customBox.availableWidth - 2 * Style.defaultMargin
                attributesModel: abonentProps._usable ? abonentProps.abonent.customAttributesModel : null
                attributesTitles: _icom_data_manager.abonentCustomAttributesTitles
            }
        }

        Common.VoderGroupBox {
            id: matricesBox
            objectName: "matricesBox"
            Layout.fillWidth: true
            borderType: 2
            expanded: true
            title: qsTr("Matrices")
            visible: !abonentProps._hasAbonent || abonentProps.abonent.deviceType !== TolCommonUi.Enums.DeviceType.KP432 // qmllint disable type
            EqualColumnsGrid {
                id: matricesGrid
                x: Style.defaultMargin
                width: matricesBox.availableWidth - 2 * Style.defaultMargin
                RowLayout {
                    Layout.preferredWidth: matricesGrid.cellWidth
                    spacing: 10
                    Common.GridLabel { elide: Text.ElideRight; wrapMode: Text.NoWrap; text: qsTr("IFB source") }
                    Common.ObjectCheckBox { objectName: "ifbSourceCheckBox"; object: abonentProps.abonent; propertyName: "isIfbSource" }
                }
                RowLayout {
                    Layout.preferredWidth: matricesGrid.cellWidth
                    spacing: 10
                    Common.GridLabel { elide: Text.ElideRight; wrapMode: Text.NoWrap; text: qsTr("IFB destination") }
                    Common.ObjectCheckBox {
                        objectName: "ifbDestinationCheckBox"
                        object: abonentProps.abonent
                        propertyName: "isIfbDestination"
                    }
                }
            }
        }
    }

    component SoundProcessing: ColumnLayout {
        id: soundProps
        required property var abonent
        readonly property bool _usable: !!abonent && abonent.valid === true
        readonly property bool _noiseEditable: _usable && abonent.enableNoiseEdit === true
        readonly property bool _gateOn: !!abonent && abonent.noiseGateEnabled === true

        spacing: Style.defaultMargin

        EqualColumnsGrid {
            id: soundGrid
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            Common.GridLabel { Layout.preferredWidth: soundGrid.cellWidth; text: qsTr("Echo canceller") }
            Common.ObjectCheckBox { objectName: "echoCheckBox"; object: soundProps.abonent; propertyName: "enableEchoCanceller" }
            Common.GridLabel { Layout.preferredWidth: soundGrid.cellWidth; text: qsTr("Noise reduction") }
            Common.ObjectCheckBox {
                objectName: "noiseCheckBox"
                object: soundProps.abonent
                propertyName: "enableNoiseSuppression"
                enabled: soundProps._noiseEditable
            }
            Common.GridLabel { Layout.preferredWidth: soundGrid.cellWidth; text: qsTr("Noise reduction level") }
            Common.ObjectComboBox {
                objectName: "noiseLevelBox"
                Layout.fillWidth: true
                Layout.preferredWidth: soundGrid.cellWidth
                object: soundProps.abonent
                propertyName: "nsLevel"
                model: TolCommonUi.EnumConvert.translated.getAllNoiseReductionLevel()
                enabled: soundProps._noiseEditable
            }
            Common.GridLabel { Layout.preferredWidth: soundGrid.cellWidth; text: qsTr("Automatic gain control") }
            Common.ObjectCheckBox {
                objectName: "gainControlCheckBox"
                object: soundProps.abonent
                propertyName: "enableGainController"
                externalEnabled: _qml_bridge.disableAutoGainControl !== true
            }
            Common.GridLabel { Layout.preferredWidth: soundGrid.cellWidth; text: qsTr("Enable transient suppression") }
            Common.ObjectCheckBox {
                objectName: "transientCheckBox"
                object: soundProps.abonent
                propertyName: "enableTransientSuppression"
            }
            Common.GridLabel { Layout.preferredWidth: soundGrid.cellWidth; text: qsTr("Processor reboot interval (0 - disabled), s") }
            Common.ObjectIntTextField {
                objectName: "resetIntervalField"
                Layout.fillWidth: true
                Layout.preferredWidth: soundGrid.cellWidth
                object: soundProps.abonent
                propertyName: "audioProcessorResetIntervalSeconds"
                from: 0
                to: 99999999
            }
        }

        TolCommonUi.TolCommonInternalFrame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            EqualColumnsGrid {
                id: gateGrid
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                Common.GridLabel { Layout.preferredWidth: gateGrid.cellWidth; text: qsTr("Noise gate") }
                Common.ObjectCheckBox { objectName: "noiseGateCheckBox"; object: soundProps.abonent; propertyName: "noiseGateEnabled" }
                Common.GridLabel { Layout.preferredWidth: gateGrid.cellWidth; text: qsTr("Threshold, dB") }
                Common.ObjectTextField {
                    objectName: "gateThresholdField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: gateGrid.cellWidth
                    object: soundProps.abonent
                    propertyName: "noiseGateThresholdDb"
                    validator: IntValidator {}
                    enabled: soundProps._usable && soundProps._gateOn
                }
                Common.GridLabel { Layout.preferredWidth: gateGrid.cellWidth; text: qsTr("Delay, ms") }
                Common.ObjectTextField {
                    objectName: "gateDelayField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: gateGrid.cellWidth
                    object: soundProps.abonent
                    propertyName: "noiseGateDelayMs"
                    validator: IntValidator {}
                    enabled: soundProps._usable && soundProps._gateOn
                }
            }
        }
    }
}
