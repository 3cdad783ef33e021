import QtQuick
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui

// Several abonents edited as one.
Item {
    id: area
    required property var aggrObject
    property int borderType: 1
    property int layoutSpacing: 6
    readonly property bool _valid: !!aggrObject && aggrObject.valid
    readonly property bool modified: !!aggrObject && aggrObject.modified === true
    readonly property alias abonentBox: abonentBox
    readonly property alias soundBox: soundBox

    function applyChanges() {
        if (aggrObject)
            aggrObject.apply()
    }
    function resetChanges() {
        if (aggrObject)
            aggrObject.reset()
    }
    function collapseExpandAll() {
        settings.allExpanded = !(abonentBox.expanded && soundBox.expanded)
        abonentBox.expanded = settings.allExpanded
        soundBox.expanded = settings.allExpanded
    }

    implicitHeight: column.implicitHeight
    height: implicitHeight

    Settings {
        id: settings
        category: "MultiAbonentPropertiesArea"
        property bool allExpanded: false
        property alias abonentExpanded: abonentBox.expanded
        property alias abonentSoundProcessing: soundBox.expanded
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: area.layoutSpacing

        VoderGroupBox {
            id: abonentBox
            objectName: "abonentBox"
            Layout.fillWidth: true
            visible: area._valid
            title: qsTr("Abonent properties")
            borderType: area.borderType
            // qmllint disable
            // The sections are inline types of one holder, which the linter does not resolve.
            bottomPaddingSize: common.hasBottomFramePadding ? 0 : Style.defaultMargin
            MultiAbonentPropertiesComponents.MultiCommonProperties {
                id: common
                width: parent.width
                aggrObject: area.aggrObject
            }
            // qmllint enable
        }
        VoderGroupBox {
            id: soundBox
            objectName: "soundBox"
            Layout.fillWidth: true
            visible: area._valid
            title: qsTr("Sound processing")
            borderType: area.borderType
            // qmllint disable
            MultiAbonentPropertiesComponents.MultiSoundProcessingProperties {
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                aggrObject: area.aggrObject
            }
            // qmllint enable
        }
    }
}
