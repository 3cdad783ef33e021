import QtQuick
import tolvane_common.gui as TolCommonUi

// The data manager's part the context menus use: the console's PFL, which setPflType moves, and
// panel identification; both recorded on the window.
QtObject {
    property QtObject pflParams: QtObject {
        property string abonentId: ""
        property int pflType: TolCommonUi.Enums.PflType.Off
    }
    function setPflType(abonent_id, type) {
        appWindow.record("setPflType", ["'" + abonent_id + "'", type])
        pflParams.abonentId = abonent_id
        pflParams.pflType = type
    }
    function panelIdentification(device_id) { appWindow.record("panelIdentification", [device_id]) }
    function getObject(handle) { return null }
}
