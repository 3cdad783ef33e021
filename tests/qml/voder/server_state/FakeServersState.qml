import QtQuick
import tolvane_common.gui as TolCommonUi

// The bridge's servers-state object: one configuration answer per server, the requests asked,
// and `answer(role, config)`, which stores an answer and announces it as an arriving one does.
QtObject {
    property var asked: []
    property var configs: [({}), ({})]
    signal configAUpdated()
    signal configBUpdated()
    function requestServerState(role) { asked = asked.concat([role]) }
    function _of(role) { return configs[role === TolCommonUi.Enums.ServerRedundancyRole.A ? 0 : 1] }
    function getVersion(role) { return _of(role).version || {} }
    function getRedundancyConfig(role) { return _of(role).redundancy || {} }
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
