import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui
import tolvane_common.gui as TolCommonUi

// The form of one connection profile: its fields with their new-profile values, the change
// check against the stored profile, the address check before a write and the window-title
// preference, which belongs to no profile.
GridLayout {
    id: connForm
    objectName: "serverConnectionForm"
    readonly property int defRestPort: 9999
    readonly property int defOverriddenRecvDelay: 30
    readonly property int defOverriddenRecvDelayMax: 60
    property var storedConnection: null
    readonly property var addressFields: [ip_a1, ip_a2, ip_b1, ip_b2]
    readonly property bool addressesValid: ip_a1.validIp && ip_a2.validIp && ip_b1.validIp && ip_b2.validIp
    readonly property bool canApplyChanges: title_field.text !== "" && addressesValid
    readonly property string chosenDeviceId: device_box.currentIndex >= 0 && device_box.currentValue !== undefined
                                             && device_box.currentValue !== null ? String(device_box.currentValue) : ""
    readonly property var connectionEdit: ({
        title: title_field.text,
        serverIpAddrA1: ip_a1.text,
        serverIpAddrA2: ip_a2.text,
        serverRestPortA: port_a.integer,
        serverIpAddrB1: ip_b1.text,
        serverIpAddrB2: ip_b2.text,
        serverRestPortB: port_b.integer,
        overrideServerRecvDelay: override_box.checked,
        overriddenRecvDelay: delay_field.integer,
        overriddenRecvDelayMax: delay_max_field.integer,
        controllerModeEnabled: controller_box.checked,
        controllerModeDeviceId: chosenDeviceId
    })
    readonly property bool isEmpty: title_field.text === "" && ip_a1.text === "" && ip_a2.text === "" && ip_b1.text === ""
                                    && ip_b2.text === "" && port_a.integer === defRestPort && port_b.integer === defRestPort
                                    && !override_box.checked && delay_field.integer === defOverriddenRecvDelay
                                    && delay_max_field.integer === defOverriddenRecvDelayMax && !controller_box.checked
                                    && chosenDeviceId === ""
    readonly property bool hasUnsavedChanges: {
        const s = storedConnection
        if (!s)
            return !isEmpty
        return title_field.text !== s.serverTitle || ip_a1.text !== s.serverIpAddrA1 || ip_a2.text !== s.serverIpAddrA2
               || ip_b1.text !== s.serverIpAddrB1 || ip_b2.text !== s.serverIpAddrB2
               || port_a.integer !== s.serverRestPortA || port_b.integer !== s.serverRestPortB
               || override_box.checked !== s.overrideServerRecvDelay || delay_field.integer !== s.overriddenRecvDelay
               || delay_max_field.integer !== s.overriddenRecvDelayMax
               || controller_box.checked !== s.controllerModeEnabled
               || (chosenDeviceId !== "" && chosenDeviceId !== s.controllerModeDeviceId)
    }
    property alias showInTitle: title_settings.showInTitle
    property alias titleField: title_field
    property alias ipA1: ip_a1
    property alias ipA2: ip_a2
    property alias ipB1: ip_b1
    property alias ipB2: ip_b2
    property alias portA: port_a
    property alias portB: port_b
    property alias overrideBox: override_box
    property alias delayField: delay_field
    property alias delayMaxField: delay_max_field
    property alias controllerBox: controller_box
    property alias deviceBox: device_box
    property alias showInTitleBox: show_in_title_box

    // Only the first invalid address is marked, so the user is pointed at one field.
    function ipAddressesValidate() {
        for (const field of addressFields)
            if (!field.validate())
                return false
        return true
    }
    function selectDevice(id) { device_box.currentIndex = id ? device_box.indexOfValue(id) : -1 }
    function fill(conn) {
        title_field.text = conn.serverTitle !== undefined ? conn.serverTitle : ""
        ip_a1.text = conn.serverIpAddrA1 || ""
        ip_a2.text = conn.serverIpAddrA2 || ""
        port_a.text = String(conn.serverRestPortA)
        ip_b1.text = conn.serverIpAddrB1 || ""
        ip_b2.text = conn.serverIpAddrB2 || ""
        port_b.text = String(conn.serverRestPortB)
        override_box.checked = !!conn.overrideServerRecvDelay
        delay_field.text = String(conn.overriddenRecvDelay)
        delay_max_field.text = String(conn.overriddenRecvDelayMax)
        controller_box.checked = !!conn.controllerModeEnabled
        selectDevice(conn.controllerModeDeviceId)
    }
    function clear() {
        storedConnection = null
        fill({ serverTitle: "", serverRestPortA: defRestPort, serverRestPortB: defRestPort,
               overrideServerRecvDelay: false, overriddenRecvDelay: defOverriddenRecvDelay,
               overriddenRecvDelayMax: defOverriddenRecvDelayMax, controllerModeEnabled: false,
               controllerModeDeviceId: "" })
    }
    function setConnection(conn) {
        storedConnection = conn
        fill(conn)
    }
    function copyFromConnection(conn) {
        if (conn)
            fill(conn)
    }
    function reset() {
        if (storedConnection)
            fill(storedConnection)
        else
            clear()
    }
    function appTitleModified() {
        if (typeof appWindow === "undefined" || !appWindow)
            return
        appWindow.title = title_settings.showInTitle && _qml_bridge.dataLoaded
                          ? appWindow.connTitle + " - " + _qml_bridge.loginUserName : appWindow.defaultTitle
    }

    columns: 2
    rowSpacing: 6
    columnSpacing: 10
    // The page may have filled the form from a profile already.
    Component.onCompleted: {
        if (!storedConnection)
            clear()
        appTitleModified()
    }

    Settings {
        id: title_settings
        category: "Settings_Servers_Connection"
        property bool showInTitle: false
    }
    Connections {
        target: _qml_bridge
        ignoreUnknownSignals: true
        function onLoginUserNameChanged() { connForm.appTitleModified() }
        function onDataLoadedChanged() { connForm.appTitleModified() }
    }

    ColumnLayout {
        SettingsLabel { text: qsTr("Title") }
        TolTextFieldExt { id: title_field; objectName: "connTitleField"; Layout.preferredWidth: 199 }
    }
    TolVoderCheckBox {
        id: show_in_title_box
        objectName: "showInTitleBox"
        Layout.alignment: Qt.AlignBottom
        text: qsTr("Show in Application title")
        checked: title_settings.showInTitle
        onToggled: {
            title_settings.showInTitle = checked
            connForm.appTitleModified()
        }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Server A IP 1") }
        IpTextFieldExt { id: ip_a1; objectName: "ipA1Field" }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Server A IP 2") }
        IpTextFieldExt { id: ip_a2; objectName: "ipA2Field" }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Server A port") }
        PortTextFieldExt { id: port_a; objectName: "portAField" }
    }
    Item { implicitWidth: 1 }
    ColumnLayout {
        SettingsLabel { text: qsTr("Server B IP 1") }
        IpTextFieldExt { id: ip_b1; objectName: "ipB1Field" }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Server B IP 2") }
        IpTextFieldExt { id: ip_b2; objectName: "ipB2Field" }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Server B port") }
        PortTextFieldExt { id: port_b; objectName: "portBField" }
    }
    Item { implicitWidth: 1 }
    TolVoderCheckBox {
        id: override_box
        objectName: "overrideBox"
        text: qsTr("Override RTP buffers")
    }
    Item { implicitWidth: 1 }
    ColumnLayout {
        SettingsLabel { text: qsTr("Average buffer, ms") }
        IntTextField { id: delay_field; objectName: "delayField"; enabled: override_box.checked; implicitWidth: 99 }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Maximum buffer, ms") }
        IntTextField { id: delay_max_field; objectName: "delayMaxField"; enabled: override_box.checked; implicitWidth: 99 }
    }
    ColumnLayout {
        visible: _qml_bridge.dataLoaded
        Layout.alignment: Qt.AlignTop
        TolVoderCheckBox {
            id: controller_box
            objectName: "controllerModeBox"
            text: qsTr("Controller mode")
        }
        Label {
            visible: controller_box.checked
            Layout.maximumWidth: 220
            wrapMode: Text.WordWrap
            color: Style.redText
            text: qsTr("Warning: connection with controller mode enabled can only be changed by an authorized administrator")
        }
    }
    ColumnLayout {
        visible: _qml_bridge.dataLoaded && controller_box.checked
        Layout.alignment: Qt.AlignTop
        SettingsLabel { text: qsTr("Controlled device") }
        ComboBox {
            id: device_box
            objectName: "controlledDeviceBox"
            Layout.preferredWidth: 199
            textRole: "treeTitleOrId"
            valueRole: "id"
            // qmllint disable
            // The proxy is registered at run time, beyond the linter's sight.
            model: DevAboSlotSortFilterModel {
                sourceDevAboSlotTreeModel: typeof _dev_abo_slot_tree_model !== "undefined" ? _dev_abo_slot_tree_model : null
                includedDeviceTypes: [TolCommonUi.Enums.DeviceType.KP404]
                showSlots: false
            }
            // qmllint enable
            Component.onCompleted: connForm.selectDevice(connForm.storedConnection
                                                         ? connForm.storedConnection.controllerModeDeviceId : "")
        }
    }
}
