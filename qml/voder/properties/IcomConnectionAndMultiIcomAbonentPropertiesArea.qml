import QtQuick
import Qt.labs.settings
import voder.gui

// One connection with its phone book and all its ends edited together, in three boxes whose open
// state is kept between runs.
Item {
    id: page
    property var icomConnection: null
    property var icomAbonentAggrObject: null
    property int borderType: 1
    property int layoutSpacing: 6
    readonly property bool _connectionValid: !!icomConnection && icomConnection.valid === true
    readonly property bool _hasSip: _connectionValid && typeof icomConnection.containSipAbonent === "function"
                                    && icomConnection.containSipAbonent() === true
    property alias connectionBox: connection_box
    property alias sipBox: sip_box
    property alias channelsBox: channels_box

    // The phone book keeps its state.
    function collapseExpandAll() {
        const expand = !(connection_box.expanded && channels_box.expanded)
        settings.allExpanded = expand
        connection_box.expanded = expand
        channels_box.expanded = expand
    }

    // The holder gives the width; the cells are laid out from it, so the content's implicit
    // width is not fed back.
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    Settings {
        id: settings
        category: "Intercom_Connection_And_Multi_Intercom_Abonent_Properties"
        property bool allExpanded: false
        property alias connectionExpanded: connection_box.expanded
        property alias expandedSip: sip_box.expanded
        property alias icomAbonentExpanded: channels_box.expanded
    }

    // A positioner, not a layout: it follows the boxes' heights even while the page was hidden.
    Column {
        id: column
        width: page.width
        spacing: 0

        VoderGroupBox {
            id: connection_box
            objectName: "connectionBox"
            width: column.width
            title: qsTr("Connection properties")
            visible: page._connectionValid
            bottomPaddingSize: connection_editor.hasBottomFramePadding ? 0 : Style.defaultMargin
            IntercomConnectionPropertiesArea {
                id: connection_editor
                objectName: "connectionEditor"
                width: parent.width
                icomConnection: page.icomConnection
            }
        }
        VoderGroupBox {
            id: sip_box
            objectName: "sipBox"
            width: column.width
            title: qsTr("Phone book")
            visible: page._hasSip
            SipNumbersArea {
                objectName: "phoneBook"
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                itemTitle: qsTr("Number")
                textValidator: RegularExpressionValidator { regularExpression: /^[0-9*#+]+$/ }
                sipObject: page.icomConnection ? page.icomConnection.sipNumbersObj : null
            }
        }
        VoderGroupBox {
            id: channels_box
            objectName: "channelsBox"
            width: column.width
            title: qsTr("Channels' properties")
            visible: !!page.icomAbonentAggrObject && page.icomAbonentAggrObject.valid !== false
            // The channels editor comes in its own file; until it is there the box stays empty.
            Loader {
                id: channels_editor
                objectName: "channelsEditor"
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                source: Qt.resolvedUrl("MultiIntercomAbonentPropertiesArea.qml")
                onLoaded: {
                    const bindings = { aggrObject: () => page.icomAbonentAggrObject, borderType: () => page.borderType,
                                       layoutSpacing: () => page.layoutSpacing }
                    for (const name in bindings)
                        if (name in item)
                            item[name] = Qt.binding(bindings[name])
                }
            }
        }
    }
}
