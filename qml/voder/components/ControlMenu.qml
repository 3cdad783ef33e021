import QtQuick
import QtQuick.Controls
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The context menu of a control cell: the console's PFL with the cell's abonent and its test
// tones and loops. The menu keeps no state: entries follow the abonent object and the data
// manager's PFL selection, and act only through them; the server's answer moves the marks.
Common.ThemedMenu {
    id: menu

    property bool extended: false
    property var abonentObject: null

    readonly property bool _set: !!abonentObject
    readonly property bool hasAnyTone: _set && (abonentObject.hasTone || abonentObject.hasTone2
                                                || abonentObject.hasToneServer || abonentObject.hasTone2Server)
    readonly property bool canSetLoop: _set && !abonentObject.hasLoopBack && !abonentObject.hasToneServer
                                       && !abonentObject.hasTone2Server
    readonly property bool canSetLoopBack: _set && abonentObject.pflType === TolCommonUi.Enums.PflType.Off
                                           && !abonentObject.hasLoop && !hasAnyTone
    readonly property bool canSetAnyTone: _set && [TolCommonUi.Enums.PflType.Dialog, TolCommonUi.Enums.PflType.ServerDialog,
                                                   TolCommonUi.Enums.PflType.MixDialog].indexOf(abonentObject.pflType) < 0
                                          && !abonentObject.hasLoopBack
    readonly property bool canSetTone: canSetAnyTone && !abonentObject.hasTone2 && !abonentObject.hasTone2Server
    readonly property bool canSetTone2: canSetAnyTone && !abonentObject.hasTone && !abonentObject.hasToneServer
    readonly property bool canSetToneServer: canSetTone && !abonentObject.hasLoop
    readonly property bool canSetTone2Server: canSetTone2 && !abonentObject.hasLoop
    readonly property bool _loopBack: _set && abonentObject.hasLoopBack

    function addComponent(comp) {
        if (!comp)
            return null
        const item = comp.createObject(menu.contentItem)
        if (item)
            menu.addItem(item)
        return item
    }
    function addSeparator() { menu.addItem(separatorComponent.createObject(menu.contentItem)) }

    function _flag(name) { return _set && !!abonentObject[name] }
    function _addTest(text, mode, enabledFlag, checkedFlag) {
        addComponent(testItemComponent).setup(text, mode, enabledFlag, checkedFlag)
    }
    function _addPfl(text, type, enabledFlag) {
        const item = pflItemComponent.createObject(menu.contentItem, { pflType: type, text: text, enabledFlag: enabledFlag })
        if (item)
            menu.addItem(item)
    }

    function addControlMenuItems() {
        if (!abonentObject)
            return
        const M = TolCommonUi.Enums.ETestMode
        const P = TolCommonUi.Enums.PflType
        const B = TolCommonUi.Enums.Kp404BoardType
        const ab = extended ? qsTr(" AB") : ""
        if (abonentObject.deviceType === TolCommonUi.Enums.DeviceType.KP404) {
            const board = abonentObject.boardType
            if ([B.None, B.AES, B.Analog].indexOf(board) >= 0)
                _addTest(qsTr("Loop"), M.Loop, "canSetLoop", "hasLoop")
            if (board !== B.DECT)
                _addTest(qsTr("Loop back"), M.LoopBack, "canSetLoopBack", "hasLoopBack")
        }
        _addTest(qsTr("Tone#1") + ab, M.Tone, "canSetTone", "hasTone")
        _addTest(qsTr("Tone#2") + ab, M.Tone2, "canSetTone2", "hasTone2")
        if (extended) {
            _addTest(qsTr("Tone#1 SRV"), M.ToneServer, "canSetToneServer", "hasToneServer")
            _addTest(qsTr("Tone#2 SRV"), M.Tone2Server, "canSetTone2Server", "hasTone2Server")
            addSeparator()
            _addPfl(qsTr("Listen AB"), P.AbonentListen, "")
            _addPfl(qsTr("Listen SRV"), P.ServerListen, "")
        }
        _addPfl(qsTr("Listen"), P.Listen, "")
        if (extended)
            addSeparator()
        _addPfl(qsTr("Speak") + ab, P.Speak, "")
        if (extended) {
            _addPfl(qsTr("Speak SRV"), P.ServerSpeak, "")
            _addPfl(qsTr("Speak"), P.MixSpeak, "extended")
            addSeparator()
        }
        _addPfl(qsTr("Dialog") + ab, P.Dialog, "noTone")
        if (extended) {
            _addPfl(qsTr("Dialog SRV"), P.ServerDialog, "noTone")
            _addPfl(qsTr("Dialog"), P.MixDialog, "noTone")
        }
    }

    // Checkable, with its mark drawn only while checked.
    component MyContextMenuItem: Common.ContextMenuItem {
        id: entry
        checkable: true
        indicator.visible: checked
    }

    component PflTypeMenuItem: MyContextMenuItem {
        required property int pflType
        // The menu, untyped: the linter knows an id of the root only as a plain Menu.
        readonly property var owner: menu
        // "" for the plain rule; "extended" and "noTone" add the long form and the tone exclusion.
        property string enabledFlag: ""
        readonly property var _pfl: _icom_data_manager ? _icom_data_manager.pflParams : null
        readonly property bool isCurrent: !!owner && owner._set && !!_pfl && _pfl.abonentId === owner.abonentObject.abonentId
                                          && _pfl.pflType === pflType
        objectName: "pflItem"
        enabled: !!owner && !owner._loopBack && (enabledFlag !== "extended" || owner.extended)
                 && (enabledFlag !== "noTone" || !owner.hasAnyTone)
        checked: isCurrent
        onTriggered: {
            if (!owner.abonentObject)
                return
            if (isCurrent)
                _icom_data_manager.setPflType("", TolCommonUi.Enums.PflType.Off)
            else
                _icom_data_manager.setPflType(owner.abonentObject.abonentId, pflType)
            checked = Qt.binding(() => isCurrent)
        }
    }

    Component {
        id: testItemComponent
        MyContextMenuItem {
            readonly property var owner: menu
            property int testMode: 0
            property string enabledFlag: ""
            property string checkedFlag: ""
            function setup(label, mode, enabled_flag, checked_flag) {
                text = label
                testMode = mode
                enabledFlag = enabled_flag
                checkedFlag = checked_flag
            }
            objectName: "testItem"
            // The menu's id is gone while a removed entry is being destroyed.
            enabled: !!owner && enabledFlag !== "" && !!owner[enabledFlag]
            checked: !!owner && owner._flag(checkedFlag)
            onTriggered: {
                if (owner.abonentObject)
                    owner.abonentObject.setAndResolveTestMode(testMode)
                checked = Qt.binding(() => owner && owner._flag(checkedFlag))
            }
        }
    }
    Component { id: pflItemComponent; PflTypeMenuItem { pflType: 0 } }
    Component { id: separatorComponent; MenuSeparator { } }
}
