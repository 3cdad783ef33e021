import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The RTP figures of the stream between the server and the shown device, both ends side by
// side. The source asks the server once a second only while this page is current, the device is
// connected and the session's data is loaded; otherwise it drops what it had.
Item {
    id: metricsArea
    property var device: null
    required property bool isCurrent
    readonly property var metricsSource: typeof _device_metrics_source !== "undefined" ? _device_metrics_source : null
    readonly property bool deviceConnected: !!device && device.valid !== false
                                            && device.connectionState === TolCommonUi.Enums.DeviceConnectionState.Connected
    readonly property bool dataLoaded: typeof _qml_bridge === "undefined" || !_qml_bridge || _qml_bridge.dataLoaded !== false
    readonly property bool polling: isCurrent && deviceConnected && dataLoaded

    function updateAutoLoadDeviceMetrics() {
        if (metricsSource)
            metricsSource.setAutoLoadDeviceMetrics(polling)
    }
    function updateLoadDeviceId() {
        if (metricsSource)
            metricsSource.setLoadDeviceId(device ? String(device.id) : "")
    }

    onDeviceChanged: updateLoadDeviceId()
    onPollingChanged: updateAutoLoadDeviceMetrics()
    Component.onCompleted: {
        updateLoadDeviceId()
        updateAutoLoadDeviceMetrics()
    }
    Component.onDestruction: if (metricsSource) metricsSource.setAutoLoadDeviceMetrics(false)

    component MetricsSide: ColumnLayout {
        id: side
        required property int side
        spacing: 6
        Label {
            text: side.side === Enums.MetricsSide.Client ? qsTr("Client") : qsTr("Server")
            textFormat: Text.PlainText
            font.pixelSize: Style.pageTitlePixelSize
            font.bold: true
        }
        Repeater {
            model: [
                { caption: qsTr("Statistics for the period"), table: Enums.MetricsTableType.StatisticsPeriod },
                { caption: qsTr("Counters for the period"), table: Enums.MetricsTableType.CountersPeriod },
                { caption: qsTr("Counters for the lifecycle"), table: Enums.MetricsTableType.CountersLifecycle }
            ]
            ColumnLayout {
                id: captioned
                required property var modelData
                Layout.fillWidth: true
                spacing: 2
                Label {
                    text: captioned.modelData.caption
                    textFormat: Text.PlainText
                }
                // qmllint disable
                // The models are registered at run time, beyond the linter's sight.
                MetricsModel {
                    id: metrics_model
                    metricsSource: metricsArea.metricsSource
                    tableType: captioned.modelData.table
                    metricsSide: side.side
                }
                BaseSortFilterProxyModel {
                    id: metrics_proxy
                    sourceBaseItemModel: metrics_model
                }
                // qmllint enable
                MetricsTable {
                    id: metrics_table
                    objectName: "metricsTable" + side.side + "_" + captioned.modelData.table
                    Layout.fillWidth: true
                    // Room for the sideways bar too, so it runs under the last row, not over it.
                    Layout.preferredHeight: tableView.contentHeight + tableView.bottomMargin
                                            + tableHeader.implicitHeight + 1
                    model: metrics_proxy
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: metricsArea.deviceConnected
        spacing: 6
        Label {
            objectName: "desyncWarning"
            Layout.fillWidth: true
            visible: !!metricsArea.metricsSource && metricsArea.metricsSource.timeDesynchronization === true
            text: qsTr("Warning: time desynchronization")
            textFormat: Text.PlainText
            color: Style.colorGroup.orangeText
            font.pixelSize: Style.pageTitlePixelSize
        }
        SplitView {
            id: sides_split
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Horizontal
            ScrollFlickable {
                objectName: "serverSide"
                SplitView.preferredWidth: sides_split.width / 2
                MetricsSide { side: Enums.MetricsSide.Server }
            }
            ScrollFlickable {
                objectName: "clientSide"
                SplitView.preferredWidth: sides_split.width / 2
                visible: !(metricsArea.metricsSource && metricsArea.metricsSource.onlyServerSide === true)
                leftMargin: Style.defaultMargin
                MetricsSide { side: Enums.MetricsSide.Client }
            }
        }
    }

    Label {
        objectName: "notConnectedLabel"
        anchors.fill: parent
        z: 10
        visible: !metricsArea.deviceConnected
        text: qsTr("Device not connected")
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Style.colorGroup.orangeText
        font.pixelSize: Style.pageTitlePixelSize
        background: Rectangle { color: Style.palette.window }
    }
}
