import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The custom attributes page over a recording data manager: the form's messages and buttons for
// each kind of input, the create, change and remove requests, a new list from the server, and
// a switch to a new definition with unsaved edits.
TestCase {
    id: testCase
    name: "CustomAttributes"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    SettingsWindow { id: appWindow }
    SettingsBridge { id: bridge }
    SettingsDataManager { id: manager }
    Component {
        id: frame_component
        SettingsTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
            palette: Style.palette  // as the main window passes it on
        }
    }
    property var frame: null
    readonly property var messages: ["noIdMessage", "idExistsMessage", "noTitleMessage", "noTypeMessage"]

    FakeColumnCatalogue { id: conns_catalogue }
    function initTestCase() {
        _context.set("_icom_conns_tree_model", conns_catalogue)
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", _settings_models.profiles)
        _context.set("_icom_data_manager", manager)
    }
    function init() {
        bridge.reset()
        _context.clearSettings()
        appWindow.generalSettings.autoApplyChanges = false
        manager.customAttributesList = [definition("floor", "Этаж", "Floor", true, true, false, false),
                                        definition("zone", "", "Zone", false, false, true, true)]
        manager.calls = []
    }
    function definition(id, ru, en, filter, abonents, devices, groups) {
        return { id: id, title: en !== "" ? en : (ru !== "" ? ru : id), titleRu: ru, titleEn: en, enableFilter: filter,
                 enableForAbonents: abonents, enableForDevices: devices, enableForGroups: groups }
    }
    function makePage() {
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 7)
        frame = createTemporaryObject(frame_component, testCase)
        verify(frame)
        const page = frame.pageAt(7)
        verify(page)
        return page
    }
    function rowTexts(page) {
        const texts = []
        for (let row = 0; row < page.list.count; ++row) {
            tryVerify(() => page.list.itemAtIndex(row) !== null)
            texts.push(page.list.itemAtIndex(row).text)
        }
        return texts
    }
    function shownMessages(page) { return messages.filter(name => findChild(page, name).visible) }
    function fill(page, form) {
        if (form.id !== undefined) page.idField.text = form.id
        if (form.ru !== undefined) page.titleRuField.text = form.ru
        if (form.en !== undefined) page.titleEnField.text = form.en
        const boxes = { filter: page.filterBox, abonents: page.abonentsBox, devices: page.devicesBox, groups: page.groupsBox }
        for (const name of form.check || [])
            mouseClick(boxes[name])
    }
    function sent(name) { return manager.calls.filter(c => c[0] === name).map(c => c[1]) }

    function test_list() {
        const page = makePage()
        compare(rowTexts(page), ["Floor", "Zone"])
        compare(page.currentIndex, 0)
        compare(findChild(page, "attributeFormTitle").text, "Edit attribute")
        compare(page.idField.text, "floor")
        compare(page.idField.enabled, false)
        compare(page.titleRuField.text, "Этаж")
        verify(page.filterBox.checked && page.abonentsBox.checked && !page.devicesBox.checked)
        verify(page.removeButton.enabled)
        compare(page.modifiedByUser, false)
    }

    // A new definition's form: which red messages show and whether Apply and Reset are on.
    function test_new_form_data() {
        return [
            { tag: "untouched", form: {}, shown: ["noIdMessage", "noTitleMessage", "noTypeMessage"], apply: false, reset: false },
            { tag: "an identifier that exists", form: { id: "zone", en: "Z", check: ["groups"] }, shown: ["idExistsMessage"],
              apply: false, reset: true },
            { tag: "another letter case is new", form: { id: "Zone", en: "Z", check: ["groups"] }, shown: [], apply: true,
              reset: true },
            { tag: "only the filter box", form: { id: "a", ru: "А", check: ["filter"] }, shown: ["noTypeMessage"],
              apply: false, reset: true },
            { tag: "no title", form: { id: "a", check: ["devices"] }, shown: ["noTitleMessage"], apply: false, reset: true },
            { tag: "only an English title", form: { id: "a", en: "A", check: ["abonents"] }, shown: [], apply: true, reset: true },
        ]
    }
    function test_new_form(data) {
        const page = makePage()
        mouseClick(page.addButton)
        compare(page.currentIndex, -1)
        compare(findChild(page, "attributeFormTitle").text, "Create attribute")
        verify(page.idField.enabled)
        compare(page.removeButton.enabled, false)
        fill(page, data.form)
        compare(shownMessages(page), data.shown)
        compare(page.applyButton.enabled, data.apply)
        compare(page.canApplyChanges, data.apply)
        compare(page.resetButton.enabled, data.reset)
        mouseClick(page.applyButton)
        compare(sent("createCustomAttribute").length, data.apply ? 1 : 0)
        // The page sends only; the form stays until the server's list comes.
        compare(page.currentIndex, -1)
    }

    function test_requests() {
        const page = makePage()
        mouseClick(page.addButton)
        fill(page, { id: "room", ru: "Комната", en: "", check: ["filter", "groups"] })
        mouseClick(page.applyButton)
        compare(sent("createCustomAttribute"), [{ id: "room", titleRu: "Комната", titleEn: "", enableFilter: true,
                                                  enableForAbonents: false, enableForDevices: false, enableForGroups: true }])

        // The server's list: the first definition becomes current and the form follows it.
        const floor = manager.customAttributesList[0]
        manager.customAttributesList = [floor, definition("room", "Комната", "", true, false, false, true),
                                        manager.customAttributesList[1]]
        compare(rowTexts(page), ["Floor", "Комната", "Zone"])
        compare(page.currentIndex, 0)
        compare(page.idField.text, "floor")
        compare(page.modifiedByUser, false)

        page.changeIndex(2)
        fill(page, { en: "Area", check: ["abonents"] })
        verify(page.modifiedByUser)
        mouseClick(page.applyButton)
        compare(sent("changeCustomAttribute"), [{ id: "zone", titleRu: "", titleEn: "Area", enableFilter: false,
                                                  enableForAbonents: true, enableForDevices: true, enableForGroups: true }])
        compare(page.currentIndex, 2)

        manager.customAttributesList = []
        compare(page.currentIndex, -1)
        compare(page.removeButton.enabled, false)
        compare(findChild(page, "attributeFormTitle").text, "Create attribute")
    }

    function test_remove_data() {
        return [{ tag: "OK removes", ok: true, removed: ["zone"] }, { tag: "Cancel keeps", ok: false, removed: [] }]
    }
    function test_remove(data) {
        const page = makePage()
        page.changeIndex(1)
        mouseClick(page.removeButton)
        const dialog = page.removeDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Remove attribute")
        compare(dialog.message, "Please confirm removing attribute zone.\nAll the associated data will be erased.")
        if (data.ok)
            dialog.accept()
        else
            dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(sent("removeCustomAttribute"), data.removed)
        compare(page.currentIndex, 1)
    }

    // "Add" with unsaved edits asks first; either answer leads to the new-definition form.
    function test_add_with_unsaved_edits_data() {
        return [{ tag: "OK applies", ok: true, changed: 1 }, { tag: "Cancel drops", ok: false, changed: 0 }]
    }
    function test_add_with_unsaved_edits(data) {
        const page = makePage()
        fill(page, { en: "Level" })
        mouseClick(page.addButton)
        const dialog = frame.applyUnsavedDialog
        tryCompare(dialog, "opened", true)
        compare(page.currentIndex, 0)
        if (data.ok)
            dialog.accept()
        else
            dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(sent("changeCustomAttribute").length, data.changed)
        compare(page.currentIndex, -1)
        compare(page.idField.text, "")
        compare(page.modifiedByUser, false)
    }

    // Picking another row with edits: the continuation finds the target by its identifier.
    function test_switch_row_with_unsaved_edits() {
        const page = makePage()
        fill(page, { ru: "" })
        verify(page.modifiedByUser)
        page.changeIndex(1)
        const dialog = frame.applyUnsavedDialog
        tryCompare(dialog, "opened", true)
        manager.customAttributesList = [definition("alpha", "", "Alpha", false, true, false, false)].concat(manager.customAttributesList)
        dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(page.idField.text, "zone")
        compare(page.currentIndex, 2)
    }

    function test_screenshot() {
        manager.customAttributesList = [
            definition("building", "Здание", "Building", true, true, true, true),
            definition("floor", "Этаж", "Floor", true, true, false, false),
            definition("fire_zone", "Пожарная зона", "Fire zone", true, false, true, true),
            definition("owner", "", "Owner", false, false, true, false),
            definition("room", "Комната", "", false, true, false, false)]
        const page = makePage()
        page.changeIndex(2)
        waitForRendering(frame)
        compare(_screenshots.take(testCase.Window.window, "settings-custom-attributes"), "")
    }
}
