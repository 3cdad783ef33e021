import QtQuick
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui

// Several connections: their shared properties above those of all their ends.
Item {
    id: area
    property var icomConnectionAggrObject: null
    property var icomAbonentAggrObject: null
    property int borderType: 1
    property int layoutSpacing: 6
    property bool onlyGroups: false
    readonly property bool modified: (!!icomConnectionAggrObject && icomConnectionAggrObject.modified === true)
                                     || (!!icomAbonentAggrObject && icomAbonentAggrObject.modified === true)
    readonly property alias connectionsBox: connectionsBox
    readonly property alias channelsBox: channelsBox

    function applyChanges() {
        if (icomConnectionAggrObject)
            icomConnectionAggrObject.apply()
        if (icomAbonentAggrObject)
            icomAbonentAggrObject.apply()
    }
    function resetChanges() {
        if (icomConnectionAggrObject)
            icomConnectionAggrObject.reset()
        if (icomAbonentAggrObject)
            icomAbonentAggrObject.reset()
    }
    function collapseExpandAll() {
        settings.allExpanded = !(connectionsBox.expanded && channelsBox.expanded)
        connectionsBox.expanded = settings.allExpanded
        channelsBox.expanded = settings.allExpanded
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: implicitHeight

    Settings {
        id: settings
        category: "Multi_Intercom_Connection_And_Multi_Intercom_Abonent_Properties"
        property bool allExpanded: false
        property alias icomConnectionExpanded: connectionsBox.expanded
        property alias icomAbonentExpanded: channelsBox.expanded
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: area.layoutSpacing

        VoderGroupBox {
            id: connectionsBox
            objectName: "connectionsBox"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !!area.icomConnectionAggrObject && area.icomConnectionAggrObject.valid
            title: qsTr("Connections` properties")
            borderType: area.borderType
            bottomPaddingSize: 0
            MultiIntercomConnectionPropertiesArea {
                objectName: "connectionsEditor"
                width: parent.width
                aggrObject: area.icomConnectionAggrObject
                onlyGroups: area.onlyGroups
            }
        }
        VoderGroupBox {
            id: channelsBox
            objectName: "channelsBox"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !!area.icomAbonentAggrObject && area.icomAbonentAggrObject.valid
            title: qsTr("Channels' properties")
            borderType: area.borderType
            MultiIntercomAbonentPropertiesArea {
                objectName: "channelsEditor"
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                aggrObject: area.icomAbonentAggrObject
            }
        }
    }
}
