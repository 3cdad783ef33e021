import QtQuick
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui
import tolvane_common.gui as TolCommonUi

// One device, one abonent, or a device with its only abonent, as one column of boxes. The page
// only edits the objects; applying and resetting belong to its owner, which may call them here.
Item {
    id: area
    property var device: null
    property var abonent: null
    readonly property MultiIntercomAbonentAggregateObject icomAbonentAggrObject: MultiIntercomAbonentAggregateObject {
        objects: area._abonentValid && area.abonent.allIcomAbonents ? area.abonent.allIcomAbonents : []
    }
    property bool showChannelsProperties: true
    // Owners that apply on their own turn this off, so that one edit sends one request.
    property bool ownAutoApply: true
    readonly property bool modifiedByUser: _isModified(device) || _isModified(abonent)
    property alias settingsCategory: settings.category

    readonly property alias deviceBox: deviceBox
    readonly property alias abonentBox: abonentBox
    readonly property alias channelsBox: channelsBox
    readonly property alias volumeBox: volumeBox
    readonly property alias soundBox: soundBox
    readonly property alias specificBox: specificBox
    readonly property alias audioBox: audioBox
    readonly property alias voxBox: voxBox
    readonly property alias volumeControl: volumeControl

    readonly property bool _deviceValid: !!device && device.valid === true
    readonly property bool _abonentValid: !!abonent && abonent.valid === true
    readonly property bool _dectAbonent: _abonentValid && abonent.deviceType === TolCommonUi.Enums.DeviceType.DECT // qmllint disable type
    readonly property var _boxes: [deviceBox, abonentBox, channelsBox, volumeBox, soundBox, specificBox, audioBox, voxBox]
    readonly property var _window: typeof appWindow === "undefined" ? null : appWindow
    readonly property bool _autoApply: !!_window && !!_window.generalSettings && _window.generalSettings.autoApplyChanges === true

    function _isModified(object) { return !!object && object.modified === true }
    function _typeText() {
        if (!!device)
            return TolCommonUi.EnumConvert.translated.deviceTypeToStr(device.deviceType)
        if (!!abonent)
            return TolCommonUi.EnumConvert.translated.deviceTypeToStr(abonent.deviceType)
        return ""
    }

    function applyChanges() {
        if (device && typeof device.applyDeviceAndAbonentsChanges === "function")
            device.applyDeviceAndAbonentsChanges()
    }
    function resetChanges() {
        if (_isModified(device))
            device.resetChanges()
        if (_isModified(abonent))
            abonent.resetChanges()
    }

    function _expandOnly(box) {
        for (const each of _boxes)
            each.expanded = each === box
    }
    function collapseExpandAll() {
        settings.allExpanded = !_boxes.every(box => box.expanded)
        for (const box of _boxes)
            box.expanded = settings.allExpanded
    }
    function expandDeviceProperties() { _expandOnly(deviceBox) }
    function expandLevels() { _expandOnly(volumeBox) }
    function expandKp4xxSpecificProperties() { _expandOnly(specificBox) }

    function _runAutoApply() { applyChanges() }
    onModifiedByUserChanged: {
        if (modifiedByUser && ownAutoApply && _autoApply)
            Qt.callLater(area._runAutoApply) // qmllint disable type
    }
    // A DECT abonent's gains are shown at 0 dB; moving the sliders there sends nothing.
    function _resetDectLevels() {
        if (_dectAbonent)
            volumeControl.resetLevel()
    }
    onAbonentChanged: _resetDectLevels()
    Component.onCompleted: _resetDectLevels()

    // The width comes from the owner: feeding the content's width back makes the grids loop.
    implicitHeight: column.implicitHeight
    height: implicitHeight

    // The inner boxes belong to other files' inline types, which the linter does not resolve.
    // qmllint disable
    Settings {
        id: settings
        category: "DeviceAndAbonentPropertiesArea"
        property bool allExpanded: false
        property alias deviceExpanded: deviceBox.expanded
        property alias deviceAdditionalExpanded: deviceCommon.additionalExpanded
        property alias deviceCustomExpanded: deviceCommon.customExpanded
        property alias abonentExpanded: abonentBox.expanded
        property alias icomAbonentExpanded: channelsBox.expanded
        property alias abonentVolumeExpanded: volumeBox.expanded
        property alias abonentSoundProcessingExpanded: soundBox.expanded
        property alias specificExpanded: specificBox.expanded
        property alias deviceAudioExpanded: audioBox.expanded
        property alias synchronizationExpanded: deviceAudio.synchroExpanded
        property alias encodingOpusPropertiesExpanded: deviceAudio.encodingOpusExpanded
        property alias encodingPcmPropertiesExpanded: deviceAudio.encodingPcmExpanded
        property alias deviceVoxExpanded: voxBox.expanded
    }
    // qmllint enable

    ColumnLayout {
        id: column
        width: area.width
        spacing: Style.defaultMargin

        // The sections are inline types of other files, which the linter of Qt 6.4 does not resolve.
        // qmllint disable
        // The boxes take the page's width; their content's width fed back as their own made the
        // layouts polish again on every frame.
        VoderGroupBox {
            id: deviceBox
            objectName: "deviceBox"
            Layout.fillWidth: true
            implicitWidth: 0
            visible: area._deviceValid
            title: qsTr("Device properties")
            bottomPaddingSize: 0
            DevicePropertiesComponents.CommonProperties {
                id: deviceCommon
                width: parent.width
                device: area.device
            }
        }
        VoderGroupBox {
            id: abonentBox
            objectName: "abonentBox"
            Layout.fillWidth: true
            implicitWidth: 0
            visible: area._abonentValid
            title: qsTr("Abonent properties")
            bottomPaddingSize: 0
            AbonentPropertiesComponents.CommonProperties {
                objectName: "abonentCommon"
                width: parent.width
                abonent: area.abonent
                showDeviceType: !area.device
            }
        }
        VoderGroupBox {
            id: channelsBox
            objectName: "channelsBox"
            Layout.fillWidth: true
            implicitWidth: 0
            readonly property bool _hasChannels: area.icomAbonentAggrObject.valid
            visible: _hasChannels && area.showChannelsProperties
            title: qsTr("Channels' properties")
            MultiIntercomAbonentPropertiesArea {
                objectName: "channelsPage"
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                aggrObject: channelsBox._hasChannels ? area.icomAbonentAggrObject : null
            }
        }
        VoderGroupBox {
            id: volumeBox
            objectName: "volumeBox"
            Layout.fillWidth: true
            implicitWidth: 0
            visible: area._abonentValid
            title: qsTr("Volume levels")
            Item {
                width: parent.width
                implicitHeight: 300
                VolumeLevelsControlVerticalDefault {
                    id: volumeControl
                    objectName: "volumeControl"
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: parent.height
                    abonent: area._abonentValid ? area.abonent : null
                    enableLevelControl: !area._dectAbonent
                }
            }
        }
        VoderGroupBox {
            id: soundBox
            objectName: "soundBox"
            Layout.fillWidth: true
            implicitWidth: 0
            visible: area._abonentValid && area.abonent.deviceType !== TolCommonUi.Enums.DeviceType.SipProxy
            title: qsTr("Sound processing")
            bottomPaddingSize: 0
            AbonentPropertiesComponents.SoundProcessing {
                width: parent.width
                abonent: area.abonent
            }
        }
        VoderGroupBox {
            id: specificBox
            objectName: "specificBox"
            Layout.fillWidth: true
            implicitWidth: 0
            visible: !deviceSpecific.empty || !abonentSpecific.empty
            title: area._typeText()
            // Pages that end in a frame bring their own padding.
            bottomPaddingSize: (deviceSpecific.hasBottomFramePadding && abonentSpecific.empty)
                               || abonentSpecific.hasBottomFramePadding ? 0 : Style.defaultMargin
            Column {
                width: parent.width
                DeviceSpecificProperties {
                    id: deviceSpecific
                    objectName: "deviceSpecific"
                    width: parent.width
                    visible: !empty
                    device: area.device
                    abonent: area.abonent
                }
                AbonentSpecificProperties {
                    id: abonentSpecific
                    objectName: "abonentSpecific"
                    width: parent.width
                    visible: !empty
                    abonent: area.abonent
                }
            }
        }
        VoderGroupBox {
            id: audioBox
            objectName: "audioBox"
            Layout.fillWidth: true
            implicitWidth: 0
            visible: area._deviceValid && area.device.deviceType !== TolCommonUi.Enums.DeviceType.DECT
                     && area.device.deviceType !== TolCommonUi.Enums.DeviceType.Virtual
            title: qsTr("Audio")
            bottomPaddingSize: deviceAudio.hasBottomFramePadding ? 0 : Style.defaultMargin
            DevicePropertiesComponents.Audio {
                id: deviceAudio
                objectName: "deviceAudio"
                width: parent.width
                device: area.device
            }
        }
        VoderGroupBox {
            id: voxBox
            objectName: "voxBox"
            Layout.fillWidth: true
            implicitWidth: 0
            visible: (area._deviceValid && area.device.isServiceDevice !== true) || area._abonentValid
            title: qsTr("VOX")
            DevicePropertiesComponents.Vox {
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                device: area.device
                abonent: area.abonent
            }
        }
        // qmllint enable
    }
}
