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

    // The validation lamp joins this cell; until then the row's mark is only its state.
    Component {
        id: validationCell
        Rectangle {
            required property var model
            required property int row
            required property int column
            readonly property int validationState: model.display === undefined || model.display === null
                                                   ? Enums.MetricsValidationType.None : model.display
            function getDesiredWidth() { return metricsArea.rowHeight }
            implicitHeight: metricsArea.rowHeight
            implicitWidth: metricsArea.rowHeight
            color: Style.palette.light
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
