import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui
import tolvane_common.gui as TolCommonUi

// A page-per-screen layout of the console for debugging (only with `_debug`): a drawer chooses
// the page, and only the chosen page exists. The device, abonent and layout pages share the
// device last chosen on any of them.
Item {
    id: compactArea
    objectName: "compactArea"

    // The screens the pages show; tests put stand-ins here.
    property Component devicePropertiesArea: device_properties_screen
    property Component abonentPropertiesArea: abonent_properties_screen
    property Component audioLayoutArea: audio_layout_screen
    property Component generalSettingsArea: general_settings_screen
    property Component operatorArea: operator_screen
    property Component customAttributesArea: custom_attributes_page

    // The page list and, in it, the page shown (-1 before the stored one is applied).
    component PageList: QtObject {
        property var entries: []
        property int currentIndex: -1
    }
    readonly property PageList pages: PageList {}
    readonly property var currentPage: pages.currentIndex >= 0 && pages.currentIndex < pages.entries.length
                                       ? pages.entries[pages.currentIndex] : null
    property alias drawer: page_drawer
    property alias pageLoader: page_loader
    property alias titleLabel: title_label

    Settings {
        id: compact_settings
        category: "CompactMainArea"
        property int currentIndex: 0
        property string currentDeviceId: ""
        property string currentAbonentId: ""
    }

    Component.onCompleted: {
        pages.entries = [
            { title: qsTr("Device"), component: device_page },
            { title: qsTr("Abonent"), component: abonent_page },
            { title: qsTr("Settings"), component: compactArea.generalSettingsArea },
            { title: qsTr("Tabs test"), component: tabs_test_page },
            { title: qsTr("I/O layout"), component: layout_page },
            { title: qsTr("Operator"), component: operator_page },
            { title: qsTr("Custom attributes"), component: compactArea.customAttributesArea }
        ]
        pages.currentIndex = compact_settings.currentIndex
    }
    Component.onDestruction: compact_settings.currentIndex = pages.currentIndex

    ToolBar {
        id: header
        width: parent.width
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "drawerButton"
                icon.source: Icons.menuIcon
                icon.color: Style.palette.windowText
                onClicked: page_drawer.open()
            }
            Label {
                id: title_label
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: compactArea.currentPage ? compactArea.currentPage.title : ""
            }
            ToolButton {
                id: logout_button
                objectName: "logoutButton"
                icon.source: Icons.logoutIcon
                icon.width: 24
                icon.height: 24
                icon.color: Style.palette.windowText
                hoverEnabled: true
                PlainToolTip {
                    objectName: "logoutToolTip"
                    visible: logout_button.hovered
                    text: qsTr("Logout")
                    delay: 1000
                }
                onClicked: _qml_bridge.logOut()
            }
        }
    }

    Drawer {
        id: page_drawer
        height: compactArea.height
        width: Math.min(compactArea.width, compactArea.height) * 2 / 3
        ListView {
            id: page_list
            objectName: "pageList"
            anchors.fill: parent
            focus: true
            model: compactArea.pages.entries
            currentIndex: compactArea.pages.currentIndex
            onCurrentIndexChanged: if (compactArea.pages.currentIndex !== currentIndex) compactArea.pages.currentIndex = currentIndex
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                width: ListView.view.width
                text: modelData.title
                highlighted: ListView.isCurrentItem
                onClicked: {
                    page_list.currentIndex = index
                    page_drawer.close()
                }
            }
        }
    }
    // Keeps the list on the page chosen from elsewhere (the stored one at start).
    Connections {
        target: compactArea.pages
        function onCurrentIndexChanged() {
            if (page_list.currentIndex !== compactArea.pages.currentIndex)
                page_list.currentIndex = compactArea.pages.currentIndex
        }
    }

    Loader {
        id: page_loader
        anchors.fill: parent
        anchors.margins: 10
        anchors.topMargin: header.height + 10
        sourceComponent: compactArea.currentPage ? compactArea.currentPage.component : null
    }

    // ---- pages' parts

    function objectOf(handle) {
        return handle && typeof _icom_data_manager !== "undefined" && _icom_data_manager
                ? _icom_data_manager.getObject(handle) : null
    }
    // Selects the entry showing the stored id; an id no entry shows leaves no selection.
    function restoreSelection(combo, id) {
        if (id !== "")
            combo.currentIndex = combo.find(id)
    }
    // Hands the page's objects to the screen it loads, as bindings.
    function giveObjects(item, objects) {
        if (!item)
            return
        for (const name in objects)
            if (item[name] !== undefined)
                item[name] = Qt.binding(objects[name])
    }

    // qmllint disable
    // The proxies are registered at run time, beyond the linter's sight.
    component DeviceCombo: ComboBox {
        property alias deviceTypes: device_proxy.includedDeviceTypes
        Layout.preferredWidth: 90
        textRole: "id"
        valueRole: "entryPtr"
        model: DevAboSlotSortFilterModel {
            id: device_proxy
            sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model
            excludeDevicesWithoutAbonents: false
        }
    }
    component AbonentCombo: ComboBox {
        property var deviceIndex
        Layout.preferredWidth: 110
        textRole: "id"
        valueRole: "entryPtr"
        // Source first, then the root: setting the source clears the root.
        function _showDevice() {
            abonents_table.sourceDevAboSlotTreeModel = deviceIndex && deviceIndex.valid ? _dev_abo_slot_tree_model : null
            abonents_table.rootIndex = deviceIndex
        }
        onDeviceIndexChanged: _showDevice()
        Component.onCompleted: _showDevice()
        model: AbonentsSortFilterModel {
            sourceBaseItemModel: DeviceAbonentsTableModel {
                id: abonents_table
                sourceDevAboSlotTreeModel: null
            }
        }
    }
    // qmllint enable
    component ApplyResetRow: RowLayout {
        property bool modified: false
        signal applyPressed()
        signal resetPressed()
        Button {
            objectName: "applyButton"
            Layout.preferredWidth: 50
            text: qsTr("Apply")
            enabled: parent.modified
            onClicked: parent.applyPressed()
        }
        Button {
            objectName: "resetButton"
            Layout.preferredWidth: 50
            text: qsTr("Reset")
            enabled: parent.modified
            onClicked: parent.resetPressed()
        }
    }
    component PropertiesScroll: ScrollView {
        id: properties_scroll_view
        property alias sourceComponent: area_loader.sourceComponent
        property alias area: area_loader.item
        property var objects: ({})
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.maximumWidth: 500
        clip: true
        // Either may come first while the page is made.
        onObjectsChanged: compactArea.giveObjects(area_loader.item, objects)
        Loader {
            id: area_loader
            width: properties_scroll_view.availableWidth
            onLoaded: compactArea.giveObjects(item, properties_scroll_view.objects)
        }
    }

    Component {
        id: device_page
        ColumnLayout {
            id: device_page_root
            objectName: "devicePage"
            property alias deviceCombo: device_combo
            property alias buttons: device_buttons
            readonly property var device: compactArea.objectOf(device_combo.currentValue)
            readonly property var abonent: device && device.alwaysOneAbonent ? device.getAbonentObject() : null
            readonly property bool modified: (!!device && device.modified === true) || (!!abonent && abonent.modified === true)
            readonly property var area: properties_scroll.area
            RowLayout {
                DeviceCombo { id: device_combo }
                ApplyResetRow {
                    id: device_buttons
                    modified: device_page_root.modified
                    onApplyPressed: device_page_root.device.applyDeviceAndAbonentsChanges()
                    onResetPressed: {
                        if (device_page_root.device && device_page_root.device.modified)
                            device_page_root.device.resetChanges()
                        if (device_page_root.abonent && device_page_root.abonent.modified)
                            device_page_root.abonent.resetChanges()
                    }
                }
                Item { Layout.fillWidth: true }
            }
            PropertiesScroll {
                id: properties_scroll
                sourceComponent: compactArea.devicePropertiesArea
                objects: ({ device: () => device_page_root.device, abonent: () => device_page_root.abonent })
            }
            Component.onCompleted: compactArea.restoreSelection(device_combo, compact_settings.currentDeviceId)
            Component.onDestruction: if (device_combo.currentText !== "") compact_settings.currentDeviceId = device_combo.currentText
        }
    }

    Component {
        id: abonent_page
        ColumnLayout {
            id: abonent_page_root
            objectName: "abonentPage"
            property alias deviceCombo: device_combo
            property alias abonentCombo: abonent_combo
            property alias buttons: abonent_buttons
            readonly property var device: compactArea.objectOf(device_combo.currentValue)
            readonly property var abonent: compactArea.objectOf(abonent_combo.currentValue)
            readonly property var area: properties_scroll.area
            readonly property var deviceIndex: !device || device.valid !== true
                                               ? _dev_abo_slot_tree_model.index(-1, -1)
                                               : _dev_abo_slot_tree_model.getPersistentModelIndex(device.entryPtr)
            RowLayout {
                DeviceCombo { id: device_combo }
                AbonentCombo {
                    id: abonent_combo
                    deviceIndex: abonent_page_root.deviceIndex
                }
                ApplyResetRow {
                    id: abonent_buttons
                    modified: !!abonent_page_root.abonent && abonent_page_root.abonent.modified === true
                    // The edits stay when the server refuses them.
                    onApplyPressed: abonent_page_root.abonent.applyChanges(false)
                    onResetPressed: abonent_page_root.abonent.resetChanges()
                }
                Item { Layout.fillWidth: true }
            }
            PropertiesScroll {
                id: properties_scroll
                sourceComponent: compactArea.abonentPropertiesArea
                objects: ({ abonent: () => abonent_page_root.abonent })
            }
            Component.onCompleted: {
                compactArea.restoreSelection(device_combo, compact_settings.currentDeviceId)
                compactArea.restoreSelection(abonent_combo, compact_settings.currentAbonentId)
            }
            Component.onDestruction: {
                if (device_combo.currentText !== "")
                    compact_settings.currentDeviceId = device_combo.currentText
                if (abonent_combo.currentText !== "")
                    compact_settings.currentAbonentId = abonent_combo.currentText
            }
        }
    }

    Component {
        id: layout_page
        ColumnLayout {
            id: layout_page_root
            objectName: "layoutPage"
            property alias deviceCombo: device_combo
            readonly property var device: compactArea.objectOf(device_combo.currentValue)
            readonly property var area: layout_loader.item
            DeviceCombo {
                id: device_combo
                deviceTypes: [TolCommonUi.Enums.DeviceType.KP404] // qmllint disable type
            }
            Loader {
                id: layout_loader
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: compactArea.audioLayoutArea
                onLoaded: compactArea.giveObjects(item, { device: () => layout_page_root.device })
            }
            Connections {
                target: layout_loader.item
                ignoreUnknownSignals: true
                function onApplyPressed() { layout_loader.item.applyAudioIoLayout() } // qmllint disable type
            }
            // A change of the device's connections reloads the layout, unless it holds edits.
            Connections {
                target: layout_page_root.device
                ignoreUnknownSignals: true
                function onConnectionsChanged() {
                    const area = layout_loader.item
                    if (area && area.modified !== true && typeof area.resetModel === "function") // qmllint disable type
                        area.resetModel()
                }
            }
            Component.onCompleted: compactArea.restoreSelection(device_combo, compact_settings.currentDeviceId)
            Component.onDestruction: if (device_combo.currentText !== "") compact_settings.currentDeviceId = device_combo.currentText
        }
    }

    Component {
        id: operator_page
        Loader {
            sourceComponent: compactArea.operatorArea
            onLoaded: if (item.isCurrent !== undefined) item.isCurrent = true // qmllint disable type
        }
    }
    Component {
        id: custom_attributes_page
        CustomAttributesArea {}
    }
    Component {
        id: device_properties_screen
        DevicePropertiesArea {}
    }
    Component {
        id: abonent_properties_screen
        AbonentPropertiesArea {}
    }
    Component {
        id: audio_layout_screen
        DeviceAudioLayoutArea {}
    }
    Component {
        id: general_settings_screen
        GeneralSettingsArea {}
    }
    Component {
        id: operator_screen
        OperatorTabArea { isCurrent: true }
    }

    // The kit's tab bars, frames and group boxes in their states; it does nothing.
    Component {
        id: tabs_test_page
        ScrollView {
            objectName: "tabsTestPage"
            contentWidth: availableWidth
            ColumnLayout {
                width: parent.width
                spacing: 10
                TabBar {
                    TolCommonUi.TolCommonTabButton { text: "Properties"; width: implicitWidth }
                    TolCommonUi.TolCommonTabButton { text: "I/O Layout"; width: implicitWidth }
                    TolCommonUi.TolCommonTabButton { text: "Test"; width: implicitWidth }
                }
                TabBar {
                    font.pixelSize: 18
                    Repeater {
                        model: [qsTr("Connections"), qsTr("Devices"), qsTr("Trunks"), qsTr("Automation"),
                                qsTr("Settings"), qsTr("Statistics")]
                        TabButton {
                            required property string modelData
                            text: modelData
                            width: implicitWidth
                        }
                    }
                }
                Frame {
                    Frame {
                        Frame {
                            ComboBox { model: ["One", "Two"] }
                        }
                    }
                }
                Repeater {
                    model: [true, false]
                    ColumnLayout {
                        id: highlighted_pair
                        required property bool modelData
                        spacing: 0
                        HighlightedTabBar {
                            highlighted: highlighted_pair.modelData
                            Repeater {
                                model: ["Tab 1", "Tab 2", "Tab 3", "Tab 4"]
                                HighlightedTabButton {
                                    required property string modelData
                                    text: modelData
                                    highlighted: highlighted_pair.modelData
                                }
                            }
                        }
                        HighlightedFrame {
                            highlighted: highlighted_pair.modelData
                            Layout.fillWidth: true
                            ComboBox { model: ["One", "Two"] }
                        }
                    }
                }
                TolCommonUi.TolCommonGroupBox {
                    title: "test1"
                    borderType: 1
                    alwaysExpanded: true
                    Layout.fillWidth: true
                    ColumnLayout {
                        width: parent.width
                        ComboBox { model: ["One", "Two"] }
                        Repeater {
                            model: ["test2", "test3"]
                            TolCommonUi.TolCommonGroupBox {
                                required property string modelData
                                title: modelData
                                borderType: 2
                                alwaysExpanded: true
                                Layout.fillWidth: true
                                ColumnLayout {
                                    ComboBox { model: ["One", "Two"] }
                                    ComboBox { model: ["One", "Two"] }
                                }
                            }
                        }
                        ComboBox { model: ["One", "Two"] }
                    }
                }
                TolCommonUi.TolCommonGroupBox {
                    title: "test4"
                    borderType: 1
                    alwaysExpanded: true
                    Layout.fillWidth: true
                    ComboBox { model: ["One", "Two"] }
                }
                TolCommonUi.TolCommonGroupBox {
                    borderType: 0
                    alwaysExpanded: true
                    Layout.fillWidth: true
                    ComboBox { model: ["One", "Two"] }
                }
                GroupBox {
                    title: "test5"
                    Layout.fillWidth: true
                    GroupBox {
                        title: "test6"
                        ColumnLayout {
                            ComboBox { model: ["One", "Two"] }
                            ComboBox { model: ["One", "Two"] }
                        }
                    }
                }
                GridLayout {
                    columns: 3
                    Layout.fillWidth: true
                    // Equal preferred widths, all filling: the cells share the width evenly.
                    Label {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        wrapMode: Text.WordWrap
                        text: "A paragraph that wraps within its cell, to show how the grid shares its width "
                              + "between a text, the combo boxes and a fixed square."
                    }
                    Repeater {
                        model: 4
                        ComboBox {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 100
                            model: ["One", "Two"]
                        }
                    }
                    Rectangle {
                        implicitWidth: 60
                        implicitHeight: 60
                        color: Style.palette.mid
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
