import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"
import "../devices"

// The devices list's buttons, context menus and dialogs over the real data manager on a small
// device set (`_devices`), the requests read off its recording REST client: what each selection
// offers, what each confirmation says and sends, and that Cancel, a vanished device or a refused
// id sends nothing.
TestCase {
    id: testCase
    name: "DeviceActions"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    FakeAppWindow { id: appWindow }
    DevicesBridge { id: bridge }
    Component {
        id: tab_component
        DevicesTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
        }
    }
    SignalSpy {
        id: trunk_spy
        target: appWindow
        signalName: "navigateToTrunksTabAreaRequested"
    }
    property var saved: ({})

    function initTestCase() {
        saved = { _icom_data_manager: _icom_data_manager, _dev_abo_slot_tree_model: _dev_abo_slot_tree_model }
        _context.set("_icom_data_manager", _devices.manager)
        _context.set("_dev_abo_slot_tree_model", _devices.tree)
        _context.set("_qml_bridge", bridge)
    }
    function cleanupTestCase() {
        for (const name in saved)
            _context.set(name, saved[name])
        _context.set("_qml_bridge", null)
    }
    function cleanup() { _context.setUiLanguage("en_US") }
    function init() {
        _context.clearSettings()
        _devices.load()
        appWindow.generalSettings.showDevicesServicesTab = true
        trunk_spy.clear()
    }

    function makeTab() {
        const tab = createTemporaryObject(tab_component, testCase)
        verify(tab)
        tryVerify(() => tab.deviceTable !== null && tab.deviceTable.tableView.rows > 0)
        tryVerify(() => tab.objectSelection && tab.objectSelection.selectionState === ObjectSelection.State.SingleObject)
        _devices.clearSent()
        return tab
    }
    function list(tab) { return tab.devicesLoader.item }
    function rowOf(tab, id) { return tab.model.getDevicePersistentModelIndex(id).row }
    // Selects exactly these devices of the devices list ([] clears).
    function select(tab, ids) {
        const view = tab.deviceTable.tableView
        view.clearSelectionAndSetCurrentSelectedIndex(ids.length > 0 ? tab.model.getDevicePersistentModelIndex(ids[0]) : null)
        for (let i = 1; i < ids.length; ++i)
            view.toggleSelectionAndSetCurrentRow(rowOf(tab, ids[i]))
        tryVerify(() => list(tab).selectedDevices.length === ids.length
                        && ids.every(id => list(tab).selectedDevices.some(obj => obj.deviceId === id)),
                  3000, "selected " + ids)
    }
    function cellOf(tab, id) {
        const view = tab.deviceTable.tableView
        const at = Qt.point(1, rowOf(tab, id))
        tryVerify(() => view.itemAtCell(at) !== null, 3000, "cell of " + id)
        return view.itemAtCell(at)
    }
    function rightClick(tab, id) {
        const cell = cellOf(tab, id)
        mouseClick(cell, cell.width / 2, cell.height / 2, Qt.RightButton)
    }
    function press(button) {
        verify(button.enabled && button.visible, button.objectName + " usable")
        mouseClick(button)
    }
    function sentLike(pattern) { return _devices.sent().filter(line => pattern.test(line)) }
    function message(dialog) { return findChild(dialog, "dialogMessage").text }
    function accept(dialog) {
        tryVerify(() => dialog.opened)
        dialog.accept()
        tryVerify(() => !dialog.visible)
    }
    function cancel(dialog) {
        tryVerify(() => dialog.opened)
        dialog.reject()
        tryVerify(() => !dialog.visible)
    }

    // Which buttons each kind of selection offers. KP408-7: enabled, connected key panel;
    // KP404-2: enabled, disconnected key panel; SIP-1: disabled, connected; DECT-1: disabled,
    // disconnected, one abonent; VIRT-1: virtual, connected; KP416S-1: connected key panel.
    function test_buttons_by_selection_data() {
        return [
            { tag: "none", ids: [], remove: false, toggle: false, restart: false, replace: false, flash: false },
            { tag: "connected key panel", ids: ["KP408-7"], remove: false, toggle: true, text: "Disable",
              restart: true, replace: true, flash: true },
            { tag: "disconnected key panel", ids: ["KP404-2"], remove: true, toggle: true, text: "Disable",
              restart: false, replace: true, flash: false },
            { tag: "disabled connected SIP", ids: ["SIP-1"], remove: false, toggle: true, text: "Enable",
              restart: false, replace: true, flash: false },
            { tag: "DECT with an abonent", ids: ["DECT-1"], remove: false, toggle: true, text: "Enable",
              restart: false, replace: false, flash: false },
            { tag: "connected virtual", ids: ["VIRT-1"], remove: true, toggle: false, text: "Enable",
              restart: false, replace: false, flash: false },
            { tag: "several connected key panels", ids: ["KP408-7", "KP416S-1"], remove: false, toggle: true,
              text: "Disable", restart: true, replace: false, flash: false },
            { tag: "several disconnected, mixed", ids: ["KP404-2", "DECT-1"], remove: true, toggle: true,
              text: "Enable", restart: false, replace: false, flash: false },
            { tag: "with a virtual", ids: ["KP408-7", "VIRT-1"], remove: false, toggle: false, text: "Enable",
              restart: false, replace: false, flash: false }
        ]
    }
    function test_buttons_by_selection(data) {
        const tab = makeTab()
        const area = list(tab)
        select(tab, data.ids)
        compare(area.addButton.enabled, true, "Add")
        compare(area.removeButton.enabled, data.remove, "Remove")
        compare(area.enableDisableButton.enabled, data.toggle, "Enable/Disable")
        if (data.text !== undefined)
            compare(area.enableDisableButton.text, data.text)
        compare(area.restartButton.enabled, data.restart, "Restart")
        compare(area.replaceButton.enabled, data.replace, "Replace")
        compare(area.flashButton.visible, data.flash, "Flash")
        // The services list has no buttons.
        tab.leftTabBar.currentIndex = 1
        tryVerify(() => tab.servicesLoader.item !== null)
        verify(!tab.servicesLoader.item.actionsRow.visible)
    }

    // Each confirmation names the ids; Cancel sends nothing, OK sends the request.
    function test_confirmations_data() {
        return [
            { tag: "disable the selected", ids: ["KP408-7", "KP404-2"], button: "enableDisableButton",
              dialog: "disableSelectedDialog", title: "Disable devices",
              text: "Please confirm disabling device(s) ID: KP408-7, KP404-2",
              sent: [/^ChangeDevice .*"Id":"KP408-7".*/, /^ChangeDevice .*"Id":"KP404-2".*/] },
            { tag: "delete one", ids: ["KP404-2"], button: "removeButton", dialog: "deleteDeviceDialog",
              title: "Delete device", text: "Please confirm deleting device ID: KP404-2", sent: [/^RemoveDevice KP404-2$/] },
            { tag: "delete several", ids: ["KP404-2", "DECT-1"], button: "removeButton", dialog: "deleteDevicesDialog",
              title: "Delete devices", text: "Please confirm deleting device IDs: ",
              sent: [/^RemoveDevice KP404-2$/, /^RemoveDevice DECT-1$/] },
            { tag: "flash", ids: ["KP408-7"], button: "flashButton", dialog: "flashDialog", title: "Flash device",
              text: "Please confirm flashing device ID: KP408-7", sent: [/^FlashKp4xxDevice KP408-7$/] }
        ]
    }
    function test_confirmations(data) {
        const tab = makeTab()
        const area = list(tab)
        const dialog = area.actionDialogs[data.dialog]
        for (const ok of [false, true]) {
            select(tab, data.ids)
            press(area[data.button])
            tryVerify(() => dialog.opened)
            compare(dialog.title, data.title)
            verify(message(dialog).startsWith(data.text), message(dialog))
            for (const id of data.ids)
                verify(message(dialog).indexOf(id) >= 0, id)
            if (!ok) {
                cancel(dialog)
                compare(_devices.sent(), [])
                continue
            }
            accept(dialog)
            const sent = _devices.sent()
            compare(sent.length, data.sent.length, sent.join("\n"))
            for (let i = 0; i < data.sent.length; ++i)
                verify(data.sent[i].test(sent[i]), sent[i])
        }
    }

    function test_enable_restart_and_replace_send_at_once() {
        const tab = makeTab()
        const area = list(tab)
        // A mixed selection reads "Enable" and enables the disabled one, unasked.
        select(tab, ["KP404-2", "SIP-1"])
        press(area.enableDisableButton)
        verify(!area.actionDialogs.disableSelectedDialog.visible)
        verify(sentLike(/^ChangeDevice .*"Enabled":true.*"Id":"SIP-1"/).length === 1, _devices.sent().join("\n"))
        _devices.clearSent()
        select(tab, ["KP408-7", "KP416S-1"])
        press(area.restartButton)
        compare(_devices.sent(), ["RestartKp4xxDevices KP408-7,KP416S-1"])
        _devices.clearSent()
        _devices.create("KP408-9", "Nine")
        select(tab, ["KP408-7"])
        press(area.replaceButton)
        const dialog = area.actionDialogs.replaceDialog
        tryVerify(() => dialog.opened)
        tryCompare(area.actionDialogs.replaceForm, "substituteDeviceId", "KP408-9")
        mouseClick(area.actionDialogs.replaceForm.replaceButton)
        tryVerify(() => !dialog.visible)
        compare(_devices.sent(), ["ReplaceDevice KP408-7KP408-9"])
    }

    function test_create_dialog() {
        const tab = makeTab()
        const area = list(tab)
        const dialog = area.actionDialogs.createDialog
        const form = area.actionDialogs.createForm
        press(area.addButton)
        tryVerify(() => dialog.opened)
        tryVerify(() => form.idField.activeFocus)
        // Escape closes an untouched form, not one holding input; Cancel clears it.
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        press(area.addButton)
        tryVerify(() => dialog.opened && form.idField.activeFocus)
        keyClick("x")
        keyClick(Qt.Key_Escape)
        verify(dialog.visible)
        mouseClick(form.cancelButton)
        tryVerify(() => !dialog.visible)
        compare(form.deviceId, "")
        compare(_devices.sent(), [])
        // A taken id: Enter sends nothing and the dialog stays.
        press(area.addButton)
        tryVerify(() => dialog.opened && form.idField.activeFocus)
        for (const ch of "KP404-2")
            keyClick(ch)
        keyClick(Qt.Key_Return)
        verify(dialog.visible)
        compare(_devices.sent(), [])
        form.clear()
        // A Virtual device with its count; the row is selected once the server announces it.
        form.typeBox.currentIndex = form.typeBox.indexOfValue(TolCommonUi.Enums.DeviceType.Virtual)
        form.countBox.currentIndex = 4
        form.forceIdTextField()
        for (const ch of "E#1")
            keyClick(ch)
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        compare(_devices.sent(), ['CreateDevice {"AudioIoCount":8,"Id":"E#1","Title":"","Type":"Virtual"}'])
        compare(tab.switchToCreatedId, "E#1")
        compare(form.type, TolCommonUi.Enums.DeviceType.KP404)
        _devices.create("E#1", "Created")
        tryVerify(() => list(tab).singleDevice && list(tab).singleDevice.deviceId === "E#1")
        compare(tab.switchToCreatedId, null)
    }

    // A device that goes while its confirmation is open closes it, and nothing is sent.
    function test_confirmation_closes_when_the_device_goes() {
        const tab = makeTab()
        const area = list(tab)
        select(tab, ["KP404-2"])
        press(area.removeButton)
        const dialog = area.actionDialogs.deleteDeviceDialog
        tryVerify(() => dialog.opened)
        const device = dialog.device
        _devices.remove("KP404-2")
        tryVerify(() => !dialog.visible)
        // OK on a device that is no longer valid sends nothing either.
        verify(!device.valid)
        area.actionDialogs.openDeleteDevice(device)
        accept(dialog)
        compare(_devices.sent(), [])
    }

    // Right clicks: the row's own device unless it is selected; the menus' entries by device.
    function test_context_menus_data() {
        return [
            { tag: "an unselected row among others", selected: ["KP408-7", "KP416S-1"], clicked: "KP404-2",
              menu: "deviceMenu", entries: { deviceMenuEnable: "Disable", deviceMenuRemove: "Remove" } },
            { tag: "a connected panel", selected: ["KP408-7"], clicked: "KP408-7", menu: "deviceMenu",
              entries: { deviceMenuEnable: "Disable" } },
            { tag: "a DECT device with abonents, disconnected", selected: [], clicked: "DECT-1", menu: "deviceMenu",
              entries: { deviceMenuEnable: "Enable", deviceMenuRemove: "Remove" } },
            { tag: "a master trunk", selected: [], clicked: "TRUNK-1X", menu: "deviceMenu",
              entries: { deviceMenuEnable: "Disable", deviceMenuTrunk: "Go to trunk config" } },
            { tag: "a connected virtual device", selected: [], clicked: "VIRT-1", menu: "deviceMenu", entries: {} },
            { tag: "several connected", selected: ["KP408-7", "KP416S-1"], clicked: "KP416S-1",
              menu: "multipleDeviceMenu", entries: { multipleMenuEnable: "Enable", multipleMenuDisable: "Disable" } },
            { tag: "several disconnected", selected: ["KP404-2", "DECT-1"], clicked: "DECT-1",
              menu: "multipleDeviceMenu",
              entries: { multipleMenuEnable: "Enable", multipleMenuDisable: "Disable", multipleMenuRemove: "Remove" } },
            { tag: "several with a virtual", selected: ["KP404-2", "VIRT-1"], clicked: "VIRT-1",
              menu: "multipleDeviceMenu", entries: {} }
        ]
    }
    function test_context_menus(data) {
        const tab = makeTab()
        const area = list(tab)
        select(tab, data.selected)
        rightClick(tab, data.clicked)
        const menu = area[data.menu]
        tryVerify(() => menu.opened)
        if (data.menu === "deviceMenu")
            compare(area.contextDeviceObj.deviceId, data.clicked)
        const names = data.menu === "deviceMenu" ? ["deviceMenuEnable", "deviceMenuTrunk", "deviceMenuRemove"]
                                                 : ["multipleMenuEnable", "multipleMenuDisable", "multipleMenuRemove"]
        for (const name of names) {
            const item = findChild(menu, name)
            compare(item.visible, data.entries[name] !== undefined, name)
            if (item.visible)
                compare(item.text, data.entries[name])
        }
        menu.close()
        tryVerify(() => !menu.visible)
        compare(area.contextDeviceObj, null)
        compare(_devices.sent(), [])
    }

    function test_menu_entries_act() {
        const tab = makeTab()
        const area = list(tab)
        // The single-device Disable asks first; Enable does not.
        select(tab, ["KP408-7"])
        rightClick(tab, "KP408-7")
        tryVerify(() => area.deviceMenu.opened)
        verify(area.deviceMenu.count > 4)
        findChild(area.deviceMenu, "deviceMenuEnable").triggered()
        const single = area.actionDialogs.deviceDisableDialog
        tryVerify(() => single.opened)
        compare(message(single), "Please confirm disabling device ID: KP408-7")
        accept(single)
        compare(sentLike(/^ChangeDevice .*"Enabled":false.*"Id":"KP408-7"/).length, 1)
        _devices.clearSent()
        rightClick(tab, "SIP-1")
        tryVerify(() => area.deviceMenu.opened)
        findChild(area.deviceMenu, "deviceMenuEnable").triggered()
        area.deviceMenu.close()
        compare(sentLike(/^ChangeDevice .*"Enabled":true.*"Id":"SIP-1"/).length, 1)
        _devices.clearSent()
        rightClick(tab, "TRUNK-1X")
        tryVerify(() => area.deviceMenu.opened)
        findChild(area.deviceMenu, "deviceMenuTrunk").triggered()
        area.deviceMenu.close()
        compare(trunk_spy.signalArguments[0][0], "TRUNK-1X")
        // The several-device Disable names every device.
        select(tab, ["KP404-2", "KP416S-1"])
        rightClick(tab, "KP404-2")
        tryVerify(() => area.multipleDeviceMenu.opened)
        findChild(area.multipleDeviceMenu, "multipleMenuDisable").triggered()
        area.multipleDeviceMenu.close()
        const several = area.actionDialogs.multipleDisableDialog
        tryVerify(() => several.opened)
        verify(/^Please confirm disabling device IDs: (KP404-2, KP416S-1|KP416S-1, KP404-2)$/.test(message(several)),
               message(several))
        cancel(several)
        compare(_devices.sent(), [])
    }

    // A connected service device has no menu.
    function test_connected_service_gets_no_menu() {
        const tab = makeTab()
        tab.leftTabBar.currentIndex = 1
        tryVerify(() => tab.servicesLoader.item !== null && tab.servicesModel.count > 0)
        const area = tab.servicesLoader.item
        const view = area.deviceTable.tableView
        const at = Qt.point(1, tab.servicesModel.getDevicePersistentModelIndex("PANDOR-1").row)
        tryVerify(() => view.itemAtCell(at) !== null)
        const cell = view.itemAtCell(at)
        mouseClick(cell, cell.width / 2, cell.height / 2, Qt.RightButton)
        wait(0)
        verify(!area.deviceMenu.visible && !area.multipleDeviceMenu.visible)
        compare(area.contextDeviceObj, null)
    }

    // The CSV export writes the rows the list shows, not the whole set.
    function test_csv_export_of_the_shown_devices() {
        const tab = makeTab()
        const area = list(tab)
        verify(area.columnsMenu.showCsvSaveDialog)
        area.filterText = "KP40"
        tryVerify(() => rowOf(tab, "SIP-1") < 0)
        const exporter = area.tableExport
        const done = createTemporaryObject(spy_component, testCase, { target: exporter, signalName: "finished" })
        verify(exporter.startCsv("file://" + _test_dir + "/shown-devices.csv"))
        tryCompare(done, "count", 1)
        compare(done.signalArguments[0][0], true)
        const text = _context.readText(_test_dir + "/shown-devices.csv")
        for (const id of ["KP408-7", "KP404-2", "KP401-1"])
            verify(text.indexOf(id) >= 0, id + " in " + text)
        for (const id of ["SIP-1", "VIRT-1", "TRUNK-1X"])
            verify(text.indexOf(id) < 0, id + " not in " + text)
    }
    Component {
        id: spy_component
        SignalSpy {}
    }

    // The application's palette, which the window of the program carries, for the shots.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }
    function test_shots() {
        const tab = makeTab()
        const area = list(tab)
        const dialogs = area.actionDialogs
        const shoot = (name, popup) => {
            tryVerify(() => popup.opened)
            waitForRendering(tab)
            compare(_screenshots.take(testCase.Window.window, name), "")
            popup.close()
            tryVerify(() => !popup.visible)
        }
        select(tab, ["KP404-2"])
        press(area.addButton)
        tryVerify(() => dialogs.createDialog.opened && dialogs.createForm.idField.activeFocus)
        dialogs.createForm.typeBox.currentIndex = dialogs.createForm.typeBox.indexOfValue(TolCommonUi.Enums.DeviceType.Virtual) // qmllint disable type
        for (const ch of "KP404-2")
            keyClick(ch)
        shoot("devices-create-dialog", dialogs.createDialog)
        dialogs.createForm.clear()
        _devices.create("KP408-9", "Nine")
        select(tab, ["KP408-7"])
        press(area.replaceButton)
        tryCompare(dialogs.replaceForm, "substituteDeviceId", "KP408-9")
        shoot("devices-replace-dialog", dialogs.replaceDialog)
        select(tab, ["KP404-2", "DECT-1"])
        press(area.removeButton)
        shoot("devices-delete-dialog", dialogs.deleteDevicesDialog)
        select(tab, ["KP408-7"])
        rightClick(tab, "KP404-2")
        shoot("devices-context-menu", area.deviceMenu)
    }

    // The entries of an open device menu are renamed by a language switch, both ways; the create
    // dialog's type box shows a type too long for it with an ellipsis, never cut, and the English
    // one whole.
    function test_language_switch_renames_the_menu() {
        const tab = makeTab()
        const area = list(tab)
        const menu = area.deviceMenu
        rightClick(tab, "KP404-2")
        tryVerify(() => menu.opened)
        const entries = () => {
            const texts = []
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i)
                if (entry && entry.visible && entry.text)
                    texts.push(entry.text)
            }
            return texts
        }
        const english = ["Control on", "I/O Layout...", "Disable", "Remove"]
        compare(entries(), english)
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(entries(), ["Управление вкл.", "Раскладка входов/выходов...", "Деактивировать", "Удалить"])
        _context.setUiLanguage("en_US")
        compare(entries(), english)
        menu.close()
        tryVerify(() => !menu.visible)

        const box = area.actionDialogs.createForm.typeBox
        box.currentIndex = box.indexOfValue(TolCommonUi.Enums.DeviceType.Virtual)
        for (const [language, text, cut] of [["en_US", "Virtual device", false], ["ru_RU", "Виртуальное устройство", true]]) {
            _context.setUiLanguage(language)
            compare(box.displayText, text)
            compare(box.contentItem.elide, Text.ElideRight, language)
            compare(box.contentItem.truncated, cut, language)
        }
        compare(_devices.sent(), [])
    }
}
