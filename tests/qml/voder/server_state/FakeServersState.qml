import QtQuick
import tolvane_common.gui as TolCommonUi

// The bridge's servers-state object: one configuration answer per server, the requests asked,
// and `answer(role, config)`, which stores an answer and announces it as an arriving one does.
QtObject {
    id: state
    // Announced anew at each language change, as the native object's is.
    readonly property var translated: TolCommonUi.EnumConvert.translated ? state : null
    property var asked: []
    property var configs: [({}), ({})]
    signal configAUpdated()
    signal configBUpdated()
    function requestServerState(role) { asked = asked.concat([role]) }
    function _of(role) { return configs[role === TolCommonUi.Enums.ServerRedundancyRole.A ? 0 : 1] }
    function getVersion(role) { return _of(role).version || {} }
    // A `runningMode` number is named in the language in force, as the native object names it.
    function getRedundancyConfig(role) {
        const redundancy = Object.assign({}, _of(role).redundancy || {})
        if (redundancy.runningMode !== undefined)
            redundancy.operationMode = TolCommonUi.EnumConvert.translated.serverRunningModeToStr(redundancy.runningMode)
        return redundancy
    }
    function getServerConfig(role) { return _of(role).server || {} }
    function getServerProperties(role) { return _of(role).properties || [] }
    function answer(role, config) {
        const list = configs.slice()
        list[role === TolCommonUi.Enums.ServerRedundancyRole.A ? 0 : 1] = config
        configs = list
        if (role === TolCommonUi.Enums.ServerRedundancyRole.A)
            configAUpdated()
        else
            configBUpdated()
    }
}
