import QtQuick
import QtQuick.Controls
import voder.gui

// A read-only metrics table over a proxy of a MetricsModel: no selection, no sorting, no column
// moves, a fixed-width validation column. The cell kind follows the model's "visualType" role.
BaseTableArea {
    id: metricsArea
    readonly property int validationRole: Enums.MetricsModelRole.ValidationField

    selectionAvailable: false
    showTextToolTip: true
    tableHeader.resizeDisabledRoles: [validationRole]
    tableHeader.sortEnable: false
    tableHeader.moveEnable: false

    tableView.delegate: Component {
        Loader {
            id: cellLoader
            required property var model
            required property int row
            required property int column
            readonly property bool isValidation: model.visualType === Enums.MetricsVisualType.Validation
            function getDesiredWidth() { return item && typeof item.getDesiredWidth === "function" ? item.getDesiredWidth() : 0 }
            sourceComponent: isValidation ? validationCell : textCell
            Component {
                id: textCell
                BaseTableArea.TextDelegate {
                    tableView: metricsArea.tableView
                    model: cellLoader.model
                    row: cellLoader.row
                    column: cellLoader.column
                    selectionAvailable: false
                    showTextToolTip: true
                }
            }
            Component {
                id: validationCell
                // The validation lamp joins this cell; until then the mark is only its state.
                BaseTableArea.BaseDelegate {
                    readonly property int validationState: cellLoader.model.display === undefined ? Enums.MetricsValidationType.None
                                                                                         : cellLoader.model.display
                    tableView: metricsArea.tableView
                    row: cellLoader.row
                    column: cellLoader.column
                    selectionAvailable: false
                }
            }
        }
    }

    Component.onCompleted: {
        const widths = {}
        widths[Enums.MetricsModelRole.ValidationField] = rowHeight
        widths[Enums.MetricsModelRole.Name] = 350
        widths[Enums.MetricsModelRole.Avg] = 40
        widths[Enums.MetricsModelRole.Min] = 40
        widths[Enums.MetricsModelRole.Max] = 40
        widths[Enums.MetricsModelRole.Steps] = 70
        widths[Enums.MetricsModelRole.Value] = 193 + rowHeight + 1
        defaultColumnWidths = widths
    }
}
