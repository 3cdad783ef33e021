import QtQuick
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The window as the intercom context menus use it: the test-mode predicates, the group subtype
// check and the actions, each recorded in `calls` as "<function> <argument>..." (objects by their
// `tag`), together with the fakes' own calls.
FakeAppWindow {
    id: menuWindow
    property var calls: []

    signal ioLayoutRequested(var obj)

    function record(name, args) {
        const words = [name]
        for (const arg of Array.from(args || []))
            words.push(arg !== null && typeof arg === "object" && arg.tag !== undefined ? arg.tag : String(arg))
        calls = calls.concat([words.join(" ")])
    }

    readonly property var _M: TolCommonUi.Enums.ETestMode
    // Which modes switch a test on, and which leave no room for it.
    readonly property var _on: ({ tone1: [_M.Tone, _M.LoopAndTone], tone2: [_M.Tone2, _M.LoopAndTone2],
                                  loop: [_M.Loop, _M.LoopAndTone, _M.LoopAndTone2], loopBack: [_M.LoopBack] })
    readonly property var _blocked: ({ tone1: [_M.Tone2, _M.LoopAndTone2, _M.LoopBack],
                                       tone2: [_M.Tone, _M.LoopAndTone, _M.LoopBack], loop: [_M.LoopBack],
                                       loopBack: [_M.Tone, _M.LoopAndTone, _M.Tone2, _M.LoopAndTone2, _M.Loop] })
    function tone1Available(mode) { return _blocked.tone1.indexOf(mode) < 0 }
    function tone1Enabled(mode) { return _on.tone1.indexOf(mode) >= 0 }
    function tone2Available(mode) { return _blocked.tone2.indexOf(mode) < 0 }
    function tone2Enabled(mode) { return _on.tone2.indexOf(mode) >= 0 }
    function loopAvailable(mode) { return _blocked.loop.indexOf(mode) < 0 }
    function loopEnabled(mode) { return _on.loop.indexOf(mode) >= 0 }
    function loopBackAvailable(mode) { return _blocked.loopBack.indexOf(mode) < 0 }
    function loopBackEnabled(mode) { return _on.loopBack.indexOf(mode) >= 0 }
    function isMultiAboOrRefSubtype(subtype) {
        return subtype === TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
                || subtype === TolCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced
    }

    function unlinkTrunk(abonent) { record("unlinkTrunk", [abonent]) }
    function assignToControl(obj) { record("assignToControl", [obj]) }
    function removeFromControl(obj) { record("removeFromControl", [obj]) }
    function navigateToAbonentControlCell(abonent_id) { record("navigateToAbonentControlCell", [abonent_id]) }
    function assignOnRemotePanel(obj) { record("assignOnRemotePanel", [obj]) }
    function assignOffRemotePanel(obj) { record("assignOffRemotePanel", [obj]) }
    onIoLayoutRequested: obj => record("ioLayoutRequested", [obj])
}
