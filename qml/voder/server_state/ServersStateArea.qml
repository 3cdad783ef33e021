import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import voder.gui
import tolvane_common.gui as TolCommonUi

// Both servers of the pair side by side: availability, redundancy state and partner, storage
// sync, build, redundancy settings with their link states, addresses and the server's own list
// of properties. While on screen, each Active or Standby server is asked for its configuration
// once a second; the administrator may switch a server between Standby and Active.
Item {
    id: stateArea
    objectName: "serversStateArea"
    required property bool isCurrent
    property alias pollTimer: poll_timer
    property alias groupA: group_a
    property alias groupB: group_b

    readonly property var serversState: _qml_bridge.serversState
    // Changes with the interface language: both servers' texts are read again in the new one.
    readonly property var _texts: serversState.translated
    on_TextsChanged: {
        updateServerStateA()
        updateServerStateB()
    }

    function reqServerState(role) { serversState.requestServerState(role) }
    function isPolled(state) {
        return state === TolCommonUi.Enums.ServerRedundancyState.Active
                || state === TolCommonUi.Enums.ServerRedundancyState.Standby
    }
    function poll() {
        if (isPolled(_qml_bridge.serverStateA))
            reqServerState(TolCommonUi.Enums.ServerRedundancyRole.A)
        if (isPolled(_qml_bridge.serverStateB))
            reqServerState(TolCommonUi.Enums.ServerRedundancyRole.B)
    }
    function updateServerState(role, group, model) {
        const version = serversState.getVersion(role)
        group.buildVersion = version.buildVersion || ""
        group.buildDate = version.buildDate || ""
        const redu = serversState.translated.getRedundancyConfig(role)
        group.reduRole = redu.redundancyRole || ""
        group.reduOperationMode = redu.operationMode || ""
        group.reduAddrA1 = redu.redundancyIpAddrA0 || ""
        group.reduAddrA2 = redu.redundancyIpAddrA1 || ""
        group.reduAddrB1 = redu.redundancyIpAddrB0 || ""
        group.reduAddrB2 = redu.redundancyIpAddrB1 || ""
        group.reduPort = redu.redundancyPort === undefined ? "" : String(redu.redundancyPort)
        const config = serversState.getServerConfig(role)
        group.ipAddrs = config.ipAddrs || ""
        group.rtpPorts = config.rtpPorts || ""
        model.clear()
        const properties = serversState.getServerProperties(role)
        for (let i = 0; i < properties.length; ++i)
            model.appendRow({ title: String(properties[i].title), value: String(properties[i].value) })
    }
    function updateServerStateA() { updateServerState(TolCommonUi.Enums.ServerRedundancyRole.A, group_a, model_a) }
    function updateServerStateB() { updateServerState(TolCommonUi.Enums.ServerRedundancyRole.B, group_b, model_b) }
    function getState(state) {
        if (state === TolCommonUi.Enums.ServerRedundancyState.Active)
            return "active"
        if (state === TolCommonUi.Enums.ServerRedundancyState.Inactive)
            return "inactive"
        return ""
    }

    // Fires at once when started, so showing the page asks without waiting a second.
    Timer {
        id: poll_timer
        interval: 1000
        repeat: true
        triggeredOnStart: true
        running: stateArea.isCurrent
        onTriggered: stateArea.poll()
    }
    Connections {
        target: stateArea.serversState
        function onConfigAUpdated() { stateArea.updateServerStateA() }
        function onConfigBUpdated() { stateArea.updateServerStateB() }
    }

    TableModel {
        id: model_a
        TableModelColumn { display: "title" }
        TableModelColumn { display: "value" }
    }
    TableModel {
        id: model_b
        TableModelColumn { display: "title" }
        TableModelColumn { display: "value" }
    }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal
        ServerStateGroup {
            id: group_a
            objectName: "serverGroupA"
            SplitView.preferredWidth: stateArea.width / 2
            serverName: qsTr("Server A")
            serverState: _qml_bridge.serverStateA
            partnerState: _qml_bridge.partnerStateA
            mainLinkState: _qml_bridge.mainLinkStateA
            reserveLinkState: _qml_bridge.reserveLinkStateA
            serverRole: TolCommonUi.Enums.ServerRedundancyRole.A
            serverStorageSyncState: _qml_bridge.serverStorageSyncStateA
            prop_model: model_a
        }
        ServerStateGroup {
            id: group_b
            objectName: "serverGroupB"
            SplitView.preferredWidth: stateArea.width / 2
            serverName: qsTr("Server B")
            serverState: _qml_bridge.serverStateB
            partnerState: _qml_bridge.partnerStateB
            mainLinkState: _qml_bridge.mainLinkStateB
            reserveLinkState: _qml_bridge.reserveLinkStateB
            serverRole: TolCommonUi.Enums.ServerRedundancyRole.B
            serverStorageSyncState: _qml_bridge.serverStorageSyncStateB
            prop_model: model_b
        }
    }

    Component.onCompleted: {
        updateServerStateA()
        updateServerStateB()
    }

    component RowLabel: Label {
        textFormat: Text.PlainText
        font.pixelSize: Style.pageLabelPixelSize
        Layout.alignment: Qt.AlignVCenter
    }
    component Value: ReadOnlyTextField {
        Layout.minimumWidth: Style.settingPaneMinimumWidth / 2 - 3
        Layout.fillWidth: true
    }
    component Address: Value {
        enabled: text !== ""
    }
    component Block: Frame {
        Layout.fillWidth: true
        background: Rectangle {
            color: Style.pageHeaderColor
            border.width: 1
            border.color: Style.pageBorderColor
        }
    }
    component Heading: Label {
        Layout.columnSpan: 2
        textFormat: Text.PlainText
        font.pixelSize: Style.settingPageTitlePixelSize
        font.bold: true
    }

    component ServerStateGroupBase: Item {
        required property string serverName
        required property int serverState
        required property int partnerState
        required property int mainLinkState
        required property int reserveLinkState
        required property int serverRole
    }

    component ServerStateGroup: ServerStateGroupBase {
        id: group
        property bool serverStorageSyncState: false
        property string buildVersion: ""
        property string buildDate: ""
        property string reduRole: ""
        property string reduOperationMode: ""
        property string reduAddrA1: ""
        property string reduAddrA2: ""
        property string reduAddrB1: ""
        property string reduAddrB2: ""
        property string reduPort: ""
        property string ipAddrs: ""
        property string rtpPorts: ""
        property TableModel prop_model: null
        property int leftMargin: Style.settingsLeftMargin
        readonly property bool active: serverState !== TolCommonUi.Enums.ServerRedundancyState.Inactive
        readonly property int valueMinimumWidth: Style.settingPaneMinimumWidth / 2 - 3
        property alias stateBox: state_box
        property alias lamp: lamp
        property alias propertiesExpander: properties_expander
        property alias propertiesTable: properties_table
        clip: true

        function getIpAddressState(link_state) {
            return link_state === TolCommonUi.Enums.RedundancyConnectionState.Connected ? "" : "inactive"
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                ActivityIndicator {
                    id: lamp
                    objectName: "serverLamp"
                    Layout.leftMargin: group.leftMargin
                    active: group.active
                }
                Label {
                    text: group.serverName
                    textFormat: Text.PlainText
                    font.pixelSize: Style.settingPageTitlePixelSize
                    font.bold: true
                }
            }
            Rectangle {
                objectName: "unavailableFrame"
                visible: !group.active
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: group.leftMargin
                color: Style.pageHeaderColor
                border.width: 1
                border.color: Style.pageBorderColor
                Label {
                    objectName: "unavailableText"
                    anchors.fill: parent
                    anchors.margins: 8
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: group.serverName + qsTr(" is unavailable")
                    textFormat: Text.PlainText
                    color: Style.palette.mid
                    font.pixelSize: 32
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 8
                }
            }
            ScrollFlickable {
                objectName: "detailsFlickable"
                visible: group.active
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: group.leftMargin
                ColumnLayout {
                    spacing: 5
                    Block {
                        GridLayout {
                            columns: 2
                            columnSpacing: 3
                            rowSpacing: 5
                            RowLabel { text: qsTr("State") }
                            TolVoderComboBox {
                                id: state_box
                                objectName: "stateBox"
                                Layout.preferredWidth: 100
                                model: TolCommonUi.EnumConvert.translated.getServerRedundancyStatesExcept(
                                           [TolCommonUi.Enums.ServerRedundancyState.Inactive])
                                textRole: "string"
                                valueRole: "number"
                                // Follows the server; Inactive or an unknown value shows no entry.
                                function setServerState() { currentIndex = indexOfValue(group.serverState) }
                                Component.onCompleted: setServerState()
                                Connections {
                                    target: group
                                    function onServerStateChanged() { state_box.setServerState() }
                                }
                                onActivated: (index) => {
                                    if (currentIndex < 0)
                                        return
                                    const chosen = valueAt(index)
                                    if (chosen === group.serverState)
                                        return
                                    const role = group.serverRole
                                    // After this event: the box's own handling finishes first.
                                    Qt.callLater(() => _qml_bridge.setServerState(role, chosen))
                                    appWindow.startWaitCurrentServerChanged()
                                }
                            }
                            RowLabel { text: qsTr("Operation state") }
                            Value {
                                objectName: "operationState"
                                text: TolCommonUi.EnumConvert.translated.serverStateToStr(group.serverState)
                                state: stateArea.getState(group.serverState)
                            }
                            RowLabel { text: qsTr("Partner state") }
                            Value {
                                objectName: "partnerState"
                                text: TolCommonUi.EnumConvert.translated.serverStateToStr(group.partnerState)
                                state: stateArea.getState(group.partnerState)
                            }
                            RowLabel { text: qsTr("Synchronized") }
                            Value {
                                objectName: "syncState"
                                text: group.serverStorageSyncState ? qsTr("true") : qsTr("false")
                            }
                        }
                    }
                    Block {
                        GridLayout {
                            columns: 2
                            columnSpacing: 3
                            rowSpacing: 5
                            Heading { Layout.columnSpan: 1; text: qsTr("Version") }
                            Item { Layout.minimumWidth: group.valueMinimumWidth; implicitHeight: 1 }
                            RowLabel { text: qsTr("Build version") }
                            Value { objectName: "buildVersion"; text: group.buildVersion }
                            RowLabel { text: qsTr("Build date") }
                            Value { objectName: "buildDate"; text: group.buildDate }
                        }
                    }
                    Block {
                        GridLayout {
                            columns: 2
                            columnSpacing: 3
                            rowSpacing: 5
                            Heading { text: qsTr("Redundancy") }
                            RowLabel { text: qsTr("Role") }
                            Value { objectName: "reduRole"; text: group.reduRole }
                            RowLabel { text: qsTr("Operation mode") }
                            Value { objectName: "reduOperationMode"; text: group.reduOperationMode }
                            RowLabel { text: qsTr("IP-address A1") }
                            Address {
                                objectName: "reduAddrA1"
                                text: group.reduAddrA1
                                state: group.getIpAddressState(group.mainLinkState)
                            }
                            RowLabel { text: qsTr("IP-address A2") }
                            Address {
                                objectName: "reduAddrA2"
                                text: group.reduAddrA2
                                state: group.getIpAddressState(group.reserveLinkState)
                            }
                            RowLabel { text: qsTr("IP-address B1") }
                            Address {
                                objectName: "reduAddrB1"
                                text: group.reduAddrB1
                                state: group.getIpAddressState(group.mainLinkState)
                            }
                            RowLabel { text: qsTr("IP-address B2") }
                            Address {
                                objectName: "reduAddrB2"
                                text: group.reduAddrB2
                                state: group.getIpAddressState(group.reserveLinkState)
                            }
                            RowLabel { text: qsTr("Port") }
                            Value { objectName: "reduPort"; text: group.reduPort }
                        }
                    }
                    Block {
                        GridLayout {
                            columns: 2
                            columnSpacing: 3
                            rowSpacing: 5
                            Heading { text: qsTr("Configuration") }
                            RowLabel { text: qsTr("Additional IP-addresses") }
                            Value { objectName: "ipAddrs"; text: group.ipAddrs }
                            RowLabel { text: qsTr("RTP-ports range") }
                            Value { objectName: "rtpPorts"; text: group.rtpPorts }
                        }
                    }
                    Block {
                        ColumnLayout {
                            spacing: 0
                            ExpandItem {
                                id: properties_expander
                                objectName: "propertiesExpander"
                                text: qsTr("Properties")
                            }
                            HorizontalHeaderView {
                                id: properties_header
                                objectName: "propertiesHeader"
                                visible: properties_expander.expanded
                                Layout.minimumWidth: Style.settingPaneMinimumWidth - 13
                                syncView: properties_table
                                clip: true
                                model: [qsTr("Description"), qsTr("Value")]
                                delegate: HeaderDelegate {
                                    required property string modelData
                                    text: modelData
                                    textPixelSize: Style.tableTextPixelSize
                                }
                            }
                            TableView {
                                id: properties_table
                                objectName: "propertiesTable"
                                visible: properties_expander.expanded
                                Layout.minimumWidth: Style.settingPaneMinimumWidth - 13
                                // As high as its rows (borders overlap), so the page scrolls, not the table.
                                Layout.preferredHeight: rows > 0 ? rows * (Style.defaultControlHeight - 1) + 1 : 0
                                rowHeightProvider: () => Style.defaultControlHeight
                                interactive: false
                                boundsBehavior: Flickable.StopAtBounds
                                columnSpacing: -1
                                rowSpacing: -1
                                clip: true
                                model: group.prop_model
                                columnWidthProvider: (column) => column === 0 ? 294 : 120
                                delegate: ReadonlyTextDelegate {}
                            }
                        }
                    }
                }
            }
        }
    }

    component ReadonlyTextDelegate: Rectangle {
        id: cell
        required property string display
        implicitHeight: Style.defaultControlHeight
        color: Style.palette.base
        border.width: 1
        border.color: Style.pageBorderColor
        Text {
            id: cell_text
            anchors.fill: parent
            leftPadding: 2
            verticalAlignment: Text.AlignVCenter
            text: cell.display
            textFormat: Text.PlainText
            color: Style.palette.text
            elide: Text.ElideRight
        }
        HoverHandler { id: hover }
        PlainToolTip {
            visible: hover.hovered && cell_text.implicitWidth > cell.width
            text: cell.display
        }
    }
}
