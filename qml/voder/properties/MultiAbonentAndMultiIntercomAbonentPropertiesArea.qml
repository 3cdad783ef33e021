import QtQuick
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui

// Several abonents: their shared properties above those of all their connection ends.
Item {
    id: area
    property var abonentAggrObject: null
    property var icomAbonentAggrObject: null
    property int borderType: 1
    property int layoutSpacing: 6
    // Applied and reset in this order.
    readonly property var _aggregates: [abonentAggrObject, icomAbonentAggrObject]
    readonly property bool modified: _aggregates.some(aggregate => !!aggregate && aggregate.modified === true)
    readonly property alias abonentsBox: abonentsBox
    readonly property alias channelsBox: channelsBox
    readonly property alias abonentsEditor: abonentsEditor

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
    function collapseExpandAll() {
        settings.allExpanded = !(abonentsBox.expanded && channelsBox.expanded)
        abonentsBox.expanded = settings.allExpanded
        channelsBox.expanded = settings.allExpanded
        abonentsEditor.collapseExpandAll()
    }

    implicitHeight: column.implicitHeight
    height: implicitHeight

    Settings {
        id: settings
        category: "Multi_Abonent_And_Multi_Intercom_Abonent_Properties"
        property bool allExpanded: false
        property alias abonentExpanded: abonentsBox.expanded
        property alias icomAbonentExpanded: channelsBox.expanded
    }

    ColumnLayout {
        id: column
        width: area.width

        VoderGroupBox {
            id: abonentsBox
            objectName: "abonentsBox"
            Layout.fillWidth: true
            visible: !!area.abonentAggrObject && area.abonentAggrObject.valid
            title: qsTr("Abonents` properties")
            bottomPaddingSize: 0
            MultiAbonentPropertiesArea {
                id: abonentsEditor
                objectName: "abonentsEditor"
                width: parent.width
                aggrObject: area.abonentAggrObject
                borderType: area.borderType
                layoutSpacing: area.layoutSpacing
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
                borderType: area.borderType
                layoutSpacing: area.layoutSpacing
            }
        }
    }
}
