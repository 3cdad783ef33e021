import QtQuick
import Qt.labs.qmlmodels
import voder.gui

// A read-only metrics table over a proxy of a MetricsModel: no selection, no sorting, no column
// moves, a fixed-width validation column. The cell kind follows the model's "visualType" role:
// text cells are the area's own (tool tips on, selection off).
BaseTableArea {
    id: metricsArea
    readonly property int validationRole: Enums.MetricsModelRole.ValidationField

    selectionAvailable: false
    showTextToolTip: true
    tableHeader.resizeDisabledRoles: [validationRole]
    tableHeader.sortEnable: false
    tableHeader.moveEnable: false

    tableView.delegate: DelegateChooser {
        role: "visualType"
        DelegateChoice {
            roleValue: Enums.MetricsVisualType.Validation
            delegate: validationCell
        }
        DelegateChoice { delegate: metricsArea.textDelegateComponent }
    }

    // The row's check as a lamp centred in its cell.
    // The linter of Qt 6.4 cannot resolve inline components of another file.
    // qmllint disable
    Component {
        id: validationCell
        BaseTableArea.BaseDelegate {
            id: cell
            required property var model
            readonly property int validationState: model.display === undefined || model.display === null
                                                   ? Enums.MetricsValidationType.None : model.display
            function getDesiredWidth() { return metricsArea.rowHeight }
            tableView: metricsArea.tableView
            selectionAvailable: false
            implicitWidth: metricsArea.rowHeight
            contentItem: Item {
                ValidationBulb {
                    objectName: "validationBulb"
                    anchors.centerIn: parent
                    state: cell.validationState
                }
            }
        }
    }
    // qmllint enable

    Component.onCompleted: {
        const widths = {}
        widths[Enums.MetricsModelRole.ValidationField] = rowHeight
        widths[Enums.MetricsModelRole.Name] = 350
        // Four digits fit (downtimes run to thousands of microseconds) and the table still fits a
        // server's column at 1280 px; the counters' value column spans the four figures beside
        // the check, so both tables line up.
        widths[Enums.MetricsModelRole.Avg] = 48
        widths[Enums.MetricsModelRole.Min] = 48
        widths[Enums.MetricsModelRole.Max] = 48
        widths[Enums.MetricsModelRole.Steps] = 52
        widths[Enums.MetricsModelRole.Value] = 3 * 48 + 52 + 3 + rowHeight + 1
        defaultColumnWidths = widths
    }
}
