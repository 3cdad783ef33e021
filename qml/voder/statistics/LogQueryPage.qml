import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// What the four logging pages share: the filter area (the page's own controls), the request
// row, the table and the footer with the result message. Filter lists announced by the controls
// become the page's `filters`.
FocusScope {
    id: page
    required property var sourceModel
    property QtObject sortModel: null
    property string serviceUrl: ""
    property string path: ""
    property var filters: []
    property var filterNames: []
    property int loadedCount: 0
    property alias resultMsg: request_buttons.resultMsg
    property alias requestButtons: request_buttons
    property alias table: log_table
    property alias footerItems: footer_row.data
    default property alias filterItems: filter_flow.data
    readonly property string queryUrl: serviceUrl === "" ? "" : serviceUrl + path

    function takeFilters(list) { filters = list }
    // The sort models are registered at run time, so each page makes its own here.
    function makeSortModel(type, sourceProperty, source) {
        const made = Qt.createQmlObject("import voder.gui; " + type + " {}", page, "LogQueryPage")
        made[sourceProperty] = source
        return made
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6

        Flow {
            id: filter_flow
            objectName: "filterArea"
            Layout.fillWidth: true
            spacing: 6
        }
        RequestButtons {
            id: request_buttons
            model: page.sourceModel
            page: page
            url: page.queryUrl
        }
        Label {
            objectName: "noServiceLabel"
            visible: page.serviceUrl === ""
            text: qsTr("No event-log query service is configured.")
            color: Style.redText
        }
        LogTableView {
            id: log_table
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: page.sortModel
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 60
            RowLayout {
                id: footer_row
                spacing: 60
            }
            Label {
                objectName: "resultMsg"
                text: page.resultMsg
                Layout.minimumWidth: 100
                Layout.fillWidth: true
            }
        }
    }
}
