import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The context menu of intercom objects. It starts empty: the screen that opens it appends the
// entries of the object under the pointer through the builders below, and everything appended is
// destroyed again when it closes. Conditions are read once, when the entries are built; texts and
// checks that say so follow the object while the menu is open.
DynamicMenu {
    id: baseMenu
    clearOnClose: true
    implicitWidth: 230

    property bool canConnect: false
    property string canConnectWithIcomAboName: ""

    signal createIcomConnection()

    readonly property var _pfl: typeof _icom_data_manager !== "undefined" && _icom_data_manager
                                ? _icom_data_manager.pflParams : null

    // An entry whose choice runs `props.run`. A `props.label` that is a function is bound, so that
    // the entry is renamed when the interface language changes while it exists.
    function _item(props) {
        const label = typeof props.label === "function" ? Qt.binding(props.label) : props.label
        const object = objectFromComponent(actionComponent, { label: label })
        object.triggered.connect(props.run)
        return { object: object, isMenu: false }
    }
    // A sub-menu; a `props.title` that is a function is bound, as an entry's label.
    function _submenu(comp, props) {
        if (typeof props.title === "function")
            props.title = Qt.binding(props.title)
        return { object: objectFromComponent(comp, props), isMenu: true }
    }
    function _isOperator() {
        return typeof _qml_bridge !== "undefined" && !!_qml_bridge
                && _qml_bridge.currentUserRole === TolCommonUi.Enums.UserRole.Operator
    }
    function _has(obj, name) { return !!obj && typeof obj[name] === "function" }
    // The console's PFL type on this abonent, Off when it listens elsewhere or not at all.
    function _pflTypeOn(abonent) {
        const pfl = baseMenu._pfl
        if (!pfl || !abonent || pfl.abonentId !== abonent.abonentId)
            return TolCommonUi.Enums.PflType.Off
        return pfl.pflType
    }
    // Several ends that differ give no value: no radio item is checked then.
    function _currentValueOf(end, name) {
        const value = end ? end[name] : undefined
        return value === undefined || value === null ? -1 : value
    }
    function _pflOff() { _icom_data_manager.setPflType("", TolCommonUi.Enums.PflType.Off) }

    // ---- connection ends
    function createIcomAbonentMenuItems(end) {
        if (!end)
            return []
        const E = TolCommonUi.Enums
        const C = TolCommonUi.EnumConvert.translated
        const made = []
        const modes = end.allowedOperationModes ? Array.from(end.allowedOperationModes) : []
        if (modes.length > 0)
            made.push(_submenu(separatorRadioComponent, { end: end, title: () => qsTr("Mode"), valueName: "operationMode",
                                   setterName: "setApplyOperationMode",
                                   items: C.getIntercomOperationModesWithComments(modes, true) }))
        const states = end.allowedConnectionStates ? Array.from(end.allowedConnectionStates) : []
        if (end.deviceType !== E.DeviceType.SipProxy && states.length > 0)
            made.push(_submenu(radioComponent, { end: end, title: () => qsTr("State"), valueName: "connectionState",
                                   setterName: "setApplyConnectionState",
                                   items: C.getIntercomConnectionStates(states) }))
        made.push(_submenu(radioComponent, { end: end, title: () => qsTr("Tap"), valueName: "tapMode",
                               setterName: "setApplyTapMode", items: C.getAllIntercomTapModes() }))
        if (end.connectionType === E.IntercomConnectionType.GroupConnection
                && !appWindow.isMultiAboOrRefSubtype(end.connectionSubtype))
            made.push(_submenu(radioComponent, { end: end, title: () => qsTr("Role"), valueName: "role",
                                   setterName: "setApplyRole", items: C.getAllIntercomRoles() }))
        if (end.operationMode === E.IntercomOperationMode.Vox)
            made.push(_submenu(radioComponent, { end: end, title: "VOX", valueName: "voxMode",
                                   setterName: "setApplyVoxMode", items: C.getAllIntercomVoxModes() }))
        if (end.canChangeSpeakControlMode)
            made.push(_submenu(radioComponent, { end: end, title: () => qsTr("Speak mode"), valueName: "speakControlMode",
                                   setterName: "setApplySpeakControlMode",
                                   items: C.getAllIntercomSpeakControlModes() }))
        return made
    }
    function appendIcomAbonentMenuItems(end) { appendItems(createIcomAbonentMenuItems(end)) }

    // ---- devices
    function _controlItem(obj, controlled) {
        return _item({ label: () => controlled ? qsTr("Control off") : qsTr("Control on"),
                       run: () => {
                           if (!obj)
                               return
                           if (controlled)
                               appWindow.removeFromControl(obj)
                           else
                               appWindow.assignToControl(obj)
                       } })
    }
    function _panelItem(device) {
        const managed = device.kp4xxRemoteControlled === true
        return _item({ label: () => managed ? qsTr("Disable manage panel") : qsTr("Enable manage panel"),
                       run: () => {
                           if (!device)
                               return
                           if (managed)
                               appWindow.assignOffRemotePanel(device)
                           else
                               appWindow.assignOnRemotePanel(device)
                       } })
    }
    function _identificationItem(device_id) {
        return _item({ label: () => qsTr("Enable identification"),
                       run: () => { if (device_id) _icom_data_manager.panelIdentification(device_id) } })
    }
    function _testModesOffItem(isOn, switchOff) {
        const entry = _item({ label: () => qsTr("Off test modes"), run: switchOff })
        entry.object.enabled = Qt.binding(isOn)
        return entry
    }

    function createDeviceMenuItems(device) {
        if (!device)
            return []
        const Off = TolCommonUi.Enums.PflType.Off
        const made = []
        if (!device.isServiceDevice)
            made.push(_controlItem(device, device.anyAbonentControlled === true))
        if (device.isKp4xxManaged)
            made.push(_panelItem(device))
        if (device.isKp4xxWithScreen)
            made.push(_identificationItem(device.deviceId))
        if (_has(device, "canManageAudioIoLayout") && device.canManageAudioIoLayout() === true)
            made.push(_item({ label: () => qsTr("I/O Layout..."), run: () => appWindow.ioLayoutRequested(device) }))
        const pflOn = () => device.pflTypeAboAggregated !== Off
        const testOn = () => device.testModeAboAggregated !== TolCommonUi.Enums.ETestMode.Off
        if (!device.isServiceDevice && (pflOn() || testOn())) {
            made.push(createSeparatorItem())
            made.push(_testModesOffItem(() => pflOn() || testOn(), () => {
                const pfl = pflOn()
                device.offAllAbonentsTestModes()
                if (pfl)
                    _pflOff()
            }))
        }
        return made
    }
    function appendDeviceMenuItems(device) { appendItems(createDeviceMenuItems(device)) }

    // ---- abonents
    function createAbonentMenuItems(abonent) {
        if (!abonent || !_has(abonent, "getParentDeviceObject"))
            return []
        const parent = abonent.getParentDeviceObject()
        if (!parent)
            return []
        const operator = _isOperator()
        const made = []
        if (canConnect) {
            const name = canConnectWithIcomAboName
            made.push(_item({ label: () => name !== "" ? qsTr("Connect with") + " " + name : qsTr("Connect"),
                              run: () => baseMenu.createIcomConnection() }))
        }
        if (!operator && _has(abonent, "getTrunkLinkedAbonentId") && !!abonent.getTrunkLinkedAbonentId())
            made.push(_item({ label: () => qsTr("Unlink trunk abonent"), run: () => appWindow.unlinkTrunk(abonent) }))
        if (made.length > 0)
            made.push(createSeparatorItem())
        const controlled = abonent.controlled === true
        made.push(_controlItem(abonent, controlled))
        if (controlled)
            made.push(_item({ label: () => qsTr("Select in the control cell"),
                              run: () => appWindow.navigateToAbonentControlCell(abonent.abonentId) }))
        if (!operator && parent.isKp4xxManaged)
            made.push(_panelItem(parent))
        if (parent.isKp4xxWithScreen)
            made.push(_identificationItem(abonent.deviceId))
        made.push(createSeparatorItem())
        made.push(_submenu(pflMenuComponent, { abonent: abonent }))
        made.push(_submenu(testModeMenuComponent, { abonent: abonent }))
        const Off = TolCommonUi.Enums.PflType.Off
        const pflOn = () => _pflTypeOn(abonent) !== Off
        const testOn = () => abonent.testMode !== TolCommonUi.Enums.ETestMode.Off
        if (pflOn() || testOn())
            made.push(_testModesOffItem(() => pflOn() || testOn(), () => {
                const pfl = pflOn()
                abonent.setAndResolveTestMode(TolCommonUi.Enums.ETestMode.Off)
                if (pfl)
                    _pflOff()
            }))
        return made
    }
    function appendAbonentMenuItems(abonent) { appendItems(createAbonentMenuItems(abonent)) }

    function testModeTitle(mode) {
        const parts = []
        if (appWindow.tone1Enabled(mode))
            parts.push("tone#1")
        if (appWindow.tone2Enabled(mode))
            parts.push("tone#2")
        if (appWindow.loopEnabled(mode))
            parts.push("loop")
        if (appWindow.loopBackEnabled(mode))
            parts.push("loop back")
        return qsTr("Test mode") + " (" + (parts.length > 0 ? parts.join("; ") : qsTr("off")) + ")"
    }
    // Types other than the abonent's three (server and mixed ones) read as off.
    function pflTitle(type) {
        const P = TolCommonUi.Enums.PflType
        const word = type === P.Listen ? qsTr("listen") : type === P.Dialog ? qsTr("dialog")
                                                                         : type === P.Speak ? qsTr("speak") : qsTr("off")
        return qsTr("Eavesdropping") + " (" + word + ")"
    }

    // A plain entry; its text is shown as written, so an "&" in a name is no mnemonic.
    component PlainMenuItem: ContextMenuItem {
        property string label
        text: label.replace(/&/g, "&&")
        shownText: label
    }
    component PflTypeMenuItem: PlainMenuItem {
        required property var abonent
        required property int pflType
        required property string valueText
        readonly property bool on: baseMenu._pflTypeOn(abonent) === pflType
        label: on ? qsTr("Off") + " " + valueText : valueText
        onTriggered: {
            if (on)
                baseMenu._pflOff()
            else
                _icom_data_manager.setPflType(abonent.abonentId, pflType)
        }
    }

    Component {
        id: actionComponent
        PlainMenuItem {}
    }
    Component {
        id: radioComponent
        ListRadioMenu {
            id: radioMenu
            required property var end
            required property string valueName
            required property string setterName
            currentValue: baseMenu._currentValueOf(end, valueName)
            onItemTriggered: value => {
                if (end && value !== end[valueName])
                    end[setterName](value)
            }
        }
    }
    Component {
        id: separatorRadioComponent
        ListRadioSeparatorMenu {
            required property var end
            required property string valueName
            required property string setterName
            currentValue: baseMenu._currentValueOf(end, valueName)
            onItemTriggered: value => {
                if (end && value !== end[valueName])
                    end[setterName](value)
            }
        }
    }
    Component {
        id: pflMenuComponent
        ThemedMenu {
            id: pflMenu
            required property var abonent
            title: baseMenu.pflTitle(baseMenu._pflTypeOn(abonent))
            delegate: ContextMenuItem {}
            PflTypeMenuItem { abonent: pflMenu.abonent; pflType: TolCommonUi.Enums.PflType.Listen; valueText: qsTr("Listen") }
            PflTypeMenuItem { abonent: pflMenu.abonent; pflType: TolCommonUi.Enums.PflType.Dialog; valueText: qsTr("Dialog") }
            PflTypeMenuItem { abonent: pflMenu.abonent; pflType: TolCommonUi.Enums.PflType.Speak; valueText: qsTr("Speak") }
        }
    }
    Component {
        id: testModeMenuComponent
        DynamicMenu {
            id: testMenu
            required property var abonent
            title: baseMenu.testModeTitle(abonent ? abonent.testMode : TolCommonUi.Enums.ETestMode.Off)

            function build() {
                removeAll()
                if (!abonent)
                    return
                const M = TolCommonUi.Enums.ETestMode
                const mode = abonent.testMode
                const dectOnKp404 = abonent.deviceType === TolCommonUi.Enums.DeviceType.KP404
                        && abonent.boardType === TolCommonUi.Enums.Kp404BoardType.DECT
                const rows = [[qsTr("Tone#1"), M.Tone, "tone1", true],
                              [qsTr("Tone#2"), M.Tone2, "tone2", true],
                              [qsTr("Loop"), M.Loop, "loop", !dectOnKp404],
                              [qsTr("Loop back"), M.LoopBack, "loopBack", !dectOnKp404]]
                const made = []
                for (const row of rows) {
                    if (!row[3])
                        continue
                    const props = { text: row[0], mode: row[1], enabled: appWindow[row[2] + "Available"](mode),
                                    checked: appWindow[row[2] + "Enabled"](mode) }
                    made.push({ object: objectFromComponent(testModeItemComponent, props), isMenu: false })
                }
                appendItems(made)
            }
            onAbonentChanged: build()
            Component.onCompleted: build()
            // The entries are made with their texts: made again in a new language.
            readonly property var _texts: TolCommonUi.EnumConvert.translated
            on_TextsChanged: build()

            Component {
                id: testModeItemComponent
                ContextMenuItem {
                    required property int mode
                    checkable: true
                    onTriggered: if (testMenu.abonent) testMenu.abonent.setAndResolveTestMode(mode)
                }
            }
        }
    }
}
