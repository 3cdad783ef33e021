import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The statistics of both servers side by side: the core text and the mixer's timings and
// counters for the period. While on screen, each Active or Standby server is asked every 10 s.
Item {
    id: statsArea
    objectName: "serversStatsArea"
    required property bool isCurrent
    property alias pollTimer: poll_timer
    property alias columnA: column_a
    property alias columnB: column_b

    function getServerStatistics(role) { _server_metrics_source.getServerStatistics(role) }
    function poll() {
        if (appWindow.isActiveOrStandby(_qml_bridge.serverStateA))
            getServerStatistics(TolCommonUi.Enums.ServerRedundancyRole.A)
        if (appWindow.isActiveOrStandby(_qml_bridge.serverStateB))
            getServerStatistics(TolCommonUi.Enums.ServerRedundancyRole.B)
    }

    Timer {
        id: poll_timer
        interval: 10000
        repeat: true
        triggeredOnStart: true
        running: statsArea.isCurrent
        onTriggered: statsArea.poll()
    }
    Connections {
        target: _server_metrics_source
        function onServerACoreStatisticsChanged(text) { column_a.server_stats = text }
        function onServerBCoreStatisticsChanged(text) { column_b.server_stats = text }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        ServerStatsArea {
            id: column_a
            objectName: "statsColumnA"
            serverSide: Enums.MetricsSide.ServerA
            server_name: qsTr("Server A")
            serverState: _qml_bridge.serverStateA
        }
        ServerStatsArea {
            id: column_b
            objectName: "statsColumnB"
            serverSide: Enums.MetricsSide.ServerB
            server_name: qsTr("Server B")
            serverState: _qml_bridge.serverStateB
        }
    }

    // The metric table over the common proxy over a metrics model; the two native types are
    // registered at run time, so the stack is made here rather than declared.
    component MetricsStack: MetricsTable {
        id: metrics_table
        required property int tableType
        required property int side
        property var metricsProxy: null
        Layout.fillWidth: true
        Layout.preferredHeight: tableView.contentHeight + tableHeader.height + 1
        showVerticalScrollBar: false
        // Made once the table knows its type and side.
        Component.onCompleted: {
            const source = Qt.createQmlObject("import voder.gui; MetricsModel {}", metrics_table, "ServersStatsArea")
            source.metricsSource = _server_metrics_source
            source.tableType = tableType
            source.metricsSide = side
            const proxy = Qt.createQmlObject("import voder.gui; BaseSortFilterProxyModel {}", metrics_table,
                                             "ServersStatsArea")
            proxy.sourceBaseItemModel = source
            metricsProxy = proxy
            model = proxy
            updateColumnWidthsLater()
        }
        // The columns' roles are known only once the proxy has its model: the widths follow each
        // reset (new figures), a deferred pass that keeps the user's own widths.
        Connections {
            target: metrics_table.metricsProxy
            ignoreUnknownSignals: true
            function onModelReset() { metrics_table.updateColumnWidthsLater() }
        }
    }

    component ServerStatsArea: ColumnLayout {
        id: column
        required property int serverSide
        property string server_name: ""
        readonly property string defaultServerStatistics: qsTr("No server statistics")
        property string server_stats: defaultServerStatistics
        property int serverState: TolCommonUi.Enums.ServerRedundancyState.Inactive
        readonly property bool active: serverState === TolCommonUi.Enums.ServerRedundancyState.Active
        // A standby server's text, once it came, reads as the active one's; only the placeholder
        // stands alone in large type.
        readonly property bool textShown: active || server_stats !== defaultServerStatistics
        property alias statisticsTable: statistics_table
        property alias countersTable: counters_table
        property alias lamp: lamp
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        spacing: 6

        onActiveChanged: if (!active) server_stats = defaultServerStatistics

        RowLayout {
            spacing: 0
            ActivityIndicator {
                id: lamp
                objectName: "statsLamp"
                Layout.leftMargin: Style.settingsLeftMargin
                active: column.active
            }
            Label {
                Layout.leftMargin: Style.settingsLeftMargin - 2 * lamp.width
                text: column.server_name
                textFormat: Text.PlainText
                font.pixelSize: Style.settingPageTitlePixelSize
                font.bold: true
            }
        }
        Frame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Style.settingsLeftMargin
            Layout.minimumWidth: Style.settingPaneMinimumWidth
            padding: 1
            background: Rectangle {
                color: Style.pageHeaderColor
                border.width: 1
                border.color: Style.pageBorderColor
            }
            ScrollFlickable {
                anchors.fill: parent
                Item {
                    implicitHeight: column.textShown ? details.implicitHeight + 10 : 0
                    height: implicitHeight
                    ColumnLayout {
                        id: details
                        objectName: "statsDetails"
                        visible: column.textShown
                        anchors.fill: parent
                        anchors.margins: 5
                        spacing: 5
                        Label {
                            objectName: "statsText"
                            Layout.fillWidth: true
                            text: column.server_stats
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Style.pageLabelPixelSize
                        }
                        Label { text: qsTr("Statistics for the period"); font.bold: true; visible: column.active }
                        MetricsStack {
                            id: statistics_table
                            objectName: "statisticsTable"
                            visible: column.active
                            tableType: Enums.MetricsTableType.StatisticsPeriod
                            side: column.serverSide
                        }
                        Label { text: qsTr("Counters for the period"); font.bold: true; visible: column.active }
                        MetricsStack {
                            id: counters_table
                            objectName: "countersTable"
                            visible: column.active
                            tableType: Enums.MetricsTableType.CountersPeriod
                            side: column.serverSide
                        }
                    }
                }
            }
            Label {
                objectName: "statsCentredText"
                visible: !column.textShown
                anchors.fill: parent
                anchors.margins: 8
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: column.server_stats
                textFormat: Text.PlainText
                color: Style.palette.mid
                font.pixelSize: 32
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
                wrapMode: Text.Wrap
            }
        }
    }
}
