import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// A SIP string list of an editable object, entry by entry: every edit goes at once into the
// owner's edited state; the owner's Apply sends it.
ColumnLayout {
    id: area
    property int selectedIndex: -1
    property var sipObject: null
    property string itemTitle: ""
    property var textValidator: null
    readonly property bool withDefault: !!sipObject && sipObject.withDefault === true
    readonly property var values: sipObject && sipObject.sipValues ? Array.from(sipObject.sipValues) : []
    property alias listView: list

    function _highlightLast() {
        selectedIndex = values.length - 1
        list.currentIndex = selectedIndex
        list.positionViewAtEnd()
    }
    function addEntry() {
        if (!sipObject)
            return
        sipObject.addSipValue()
        _highlightLast()
    }
    function removeEntry() {
        if (!sipObject)
            return
        sipObject.deleteSipValue(selectedIndex)
        _highlightLast()
    }

    // A highlighted row of another list means nothing here: "-" removes only a row picked in the
    // list now shown.
    onSipObjectChanged: selectedIndex = -1
    spacing: 0

    RowLayout {
        spacing: 3
        Layout.alignment: Qt.AlignLeft
        TolButton {
            objectName: "removeButton"
            text: "-"
            Layout.preferredWidth: 25
            enabled: list.currentIndex >= 0
            onClicked: area.removeEntry()
        }
        TolButton {
            objectName: "addButton"
            text: "+"
            Layout.preferredWidth: 25
            onClicked: area.addEntry()
        }
    }

    RowLayout {
        spacing: 0
        Layout.fillWidth: true
        Label {
            objectName: "itemTitleLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: area.itemTitle
            textFormat: Text.PlainText
            background: Rectangle { color: Style.palette.button }
        }
        Label {
            objectName: "defaultLabel"
            visible: area.withDefault
            text: qsTr("Def.")
            textFormat: Text.PlainText
            background: Rectangle { color: Style.palette.base }
        }
        Rectangle {
            implicitHeight: 18
            implicitWidth: scrollBar.width
            color: Style.palette.button
        }
    }

    Item {
        id: listArea
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: 96
        ListView {
            id: list
            objectName: "sipList"
            anchors.fill: parent
            clip: true
            spacing: 0
            boundsBehavior: Flickable.StopAtBounds
            model: area.values
            // Rebuilt rows start at the first one.
            onModelChanged: currentIndex = area.values.length > 0 ? 0 : -1
            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                readonly property bool highlighted: area.selectedIndex === index
                readonly property bool pressed: rowMouse.pressed
                objectName: "sipRow" + index
                width: list.width - (scrollBar.policy === ScrollBar.AlwaysOn ? scrollBar.width : 0)
                height: listArea.height / 3
                color: pressed ? Style.palette.disabled.highlight : (highlighted ? Style.palette.highlight : Style.palette.base)
                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    onClicked: area.selectedIndex = row.index
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 3
                    spacing: 3
                    TolTextField {
                        id: valueField
                        objectName: "valueField"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: row.modelData.value !== undefined ? String(row.modelData.value) : ""
                        validator: area.textValidator
                        bgColor: row.color
                        color: row.highlighted && !row.pressed ? Style.palette.base : Style.palette.shadow
                        background: Rectangle {
                            color: row.color
                            border.width: 1
                            border.color: row.highlighted ? Style.palette.base : Style.palette.mid
                        }
                        // The rows are not rebuilt while typing: the last text sent stands for the entry.
                        property var sentText
                        Component.onCompleted: sentText = text
                        onTextChanged: {
                            if (!area.sipObject || sentText === undefined || text === sentText)
                                return
                            sentText = text
                            area.sipObject.setSipValue(text, row.index)
                        }
                        onActiveFocusChanged: if (activeFocus) area.selectedIndex = row.index
                    }
                    RadioButton {
                        objectName: "defaultButton"
                        visible: area.withDefault
                        topPadding: 0
                        bottomPadding: 0
                        leftPadding: 6
                        rightPadding: 6
                        autoExclusive: false
                        checked: row.modelData.defaultNumber === true
                        onToggled: {
                            if (area.sipObject && checked !== (row.modelData.defaultNumber === true))
                                area.sipObject.setCheckedNumber(checked, row.index)
                        }
                    }
                }
            }
        }
    }
}
