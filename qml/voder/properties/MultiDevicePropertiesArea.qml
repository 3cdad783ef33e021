import QtQuick
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui

// Several devices edited as one: what they share is shown, what differs is marked, and nothing
// reaches the devices before the aggregate is applied.
Item {
    id: area
    property var aggrObject: null  // set by the properties area once the page is made
    property int borderType: 1
    property int layoutSpacing: 6
    readonly property bool _valid: !!aggrObject && aggrObject.valid
    readonly property bool modified: !!aggrObject && aggrObject.modified === true
    readonly property alias deviceBox: deviceBox
    readonly property alias voxBox: voxBox
    readonly property alias specificBox: specificBox
    readonly property alias audioBox: audioBox

    function applyChanges() {
        if (aggrObject)
            aggrObject.apply()
    }
    function resetChanges() {
        if (aggrObject)
            aggrObject.reset()
    }
    function collapseExpandAll() {
        const boxes = [deviceBox, voxBox, specificBox, audioBox]
        settings.allExpanded = !(deviceBox.expanded && voxBox.expanded && specificBox.expanded && audioBox.expanded)
        for (const box of boxes)
            box.expanded = settings.allExpanded
    }

    implicitHeight: column.implicitHeight
    height: implicitHeight

    Settings {
        id: settings
        category: "MultiDevicePropertiesArea"
        property bool allExpanded: false
        property alias deviceExpanded: deviceBox.expanded
        property alias deviceVoxExpanded: voxBox.expanded
        property alias specificExpanded: specificBox.expanded
        property alias deviceAudioExpanded: audioBox.expanded
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: area.layoutSpacing

        VoderGroupBox {
            id: deviceBox
            objectName: "deviceBox"
            Layout.fillWidth: true
            visible: area._valid
            title: qsTr("Device properties")
            borderType: area.borderType
            // qmllint disable
            // The sections are inline types of one holder, which the linter does not resolve.
            bottomPaddingSize: common.hasBottomFramePadding ? 0 : Style.defaultMargin
            MultiDevicePropertiesComponents.MultiCommonProperties {
                id: common
                width: parent.width
                aggrObject: area.aggrObject
            }
            // qmllint enable
        }
        VoderGroupBox {
            id: voxBox
            objectName: "voxBox"
            Layout.fillWidth: true
            visible: area._valid
            title: qsTr("VOX")
            borderType: area.borderType
            // qmllint disable
            MultiDevicePropertiesComponents.MultiVoxProperties {
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                aggrObject: area.aggrObject
            }
            // qmllint enable
        }
        VoderGroupBox {
            id: specificBox
            objectName: "specificBox"
            Layout.fillWidth: true
            visible: !specific.empty
            title: specific.title
            borderType: area.borderType
            MultiDeviceSpecificProperties {
                id: specific
                width: empty ? 0 : parent.width
                aggrObject: area.aggrObject
            }
        }
        VoderGroupBox {
            id: audioBox
            objectName: "audioBox"
            Layout.fillWidth: true
            visible: area._valid
            title: qsTr("Audio")
            borderType: area.borderType
            // qmllint disable
            MultiDevicePropertiesComponents.MultiAudioProperties {
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                aggrObject: area.aggrObject
            }
            // qmllint enable
        }
    }
}
