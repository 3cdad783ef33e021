import QtQuick
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui

// Several single-abonent devices: the devices, their abonents and the abonents' connection ends.
Item {
    id: area
    property var deviceAggrObject: null
    property var abonentAggrObject: null
    property var icomAbonentAggrObject: null
    // Applied and reset in this order.
    readonly property var _aggregates: [deviceAggrObject, abonentAggrObject, icomAbonentAggrObject]
    readonly property bool modified: _aggregates.some(aggregate => !!aggregate && aggregate.modified === true)
    readonly property alias devicesBox: devicesBox
    readonly property alias abonentsBox: abonentsBox
    readonly property alias channelsBox: channelsBox

    function applyChanges() {
        for (const aggregate of _aggregates)
            if (aggregate)
                aggregate.apply()
    }
    function resetChanges() {
        for (const aggregate of _aggregates)
            if (aggregate)
                aggregate.reset()
    }
    // Its own three sections; those of the embedded editors keep their state.
    function collapseExpandAll() {
        const boxes = [devicesBox, abonentsBox, channelsBox]
        settings.allExpanded = !(devicesBox.expanded && abonentsBox.expanded && channelsBox.expanded)
        for (const box of boxes)
            box.expanded = settings.allExpanded
    }
    function expandDeviceProperties() {
        devicesBox.expanded = true
        abonentsBox.expanded = false
    }

    implicitHeight: column.implicitHeight
    height: implicitHeight

    Settings {
        id: settings
        category: "Multi_Device_And_Multi_Abonent_Properties"
        property bool allExpanded: false
        property alias deviceExpanded: devicesBox.expanded
        property alias abonentExpanded: abonentsBox.expanded
        property alias icomAbonentExpanded: channelsBox.expanded
    }

    ColumnLayout {
        id: column
        width: area.width

        VoderGroupBox {
            id: devicesBox
            objectName: "devicesBox"
            Layout.fillWidth: true
            visible: !!area.deviceAggrObject && area.deviceAggrObject.valid
            title: qsTr("Devices` properties")
            bottomPaddingSize: 0
            MultiDevicePropertiesArea {
                objectName: "devicesEditor"
                width: parent.width
                aggrObject: area.deviceAggrObject
                borderType: 2
                layoutSpacing: 0
            }
        }
        VoderGroupBox {
            id: abonentsBox
            objectName: "abonentsBox"
            Layout.fillWidth: true
            visible: !!area.abonentAggrObject && area.abonentAggrObject.valid
            title: qsTr("Abonents` properties")
            bottomPaddingSize: 0
            MultiAbonentPropertiesArea {
                objectName: "abonentsEditor"
                width: parent.width
                aggrObject: area.abonentAggrObject
                borderType: 2
                layoutSpacing: 0
            }
        }
        VoderGroupBox {
            id: channelsBox
            objectName: "channelsBox"
            Layout.fillWidth: true
            visible: !!area.icomAbonentAggrObject && area.icomAbonentAggrObject.valid
            title: qsTr("Channels' properties")
            MultiIntercomAbonentPropertiesArea {
                objectName: "channelsEditor"
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                aggrObject: area.icomAbonentAggrObject
            }
        }
    }
}
