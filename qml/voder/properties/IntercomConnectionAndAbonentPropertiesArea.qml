import QtQuick
import Qt.labs.settings
import voder.gui

// One connection end with its connection and the connection's phone book, in three boxes whose
// open state is kept between runs.
Item {
    id: page
    property var icomAbonent: null
    property var icomConnection: null
    readonly property bool _connectionValid: !!icomConnection && icomConnection.valid === true
    readonly property bool _abonentValid: !!icomAbonent && icomAbonent.valid === true
    // Asked when the connection or its validity changes, not when its ends change.
    readonly property bool _hasSip: _connectionValid && typeof icomConnection.containSipAbonent === "function"
                                    && icomConnection.containSipAbonent() === true
    readonly property bool _service: _connectionValid && icomConnection.isServiceConnection === true
    property alias connectionBox: connection_box
    property alias sipBox: sip_box
    property alias channelBox: channel_box

    function collapseExpandAll() {
        const expand = !(connection_box.expanded && sip_box.expanded && channel_box.expanded)
        settings.allExpanded = expand
        connection_box.expanded = expand
        sip_box.expanded = expand
        channel_box.expanded = expand
    }

    // The holder gives the width; the cells are laid out from it, so the content's implicit
    // width is not fed back.
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    Settings {
        id: settings
        category: "Slot_Channel_Properties"
        property bool allExpanded: false
        property alias expandedConnection: connection_box.expanded
        property alias expandedSip: sip_box.expanded
        property alias expandedChannel: channel_box.expanded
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
                enabled: !page._service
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
            id: channel_box
            objectName: "channelBox"
            width: column.width
            title: qsTr("Channel properties")
            visible: page._abonentValid
            IntercomAbonentPropertiesArea {
                objectName: "channelEditor"
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                icomAbonent: page.icomAbonent
                enabled: !page._service
            }
        }
    }
}
