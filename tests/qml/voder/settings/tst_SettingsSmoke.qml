import QtQuick
import QtTest
import voder.gui

TestCase {
    id: testCase
    name: "SettingsSmoke"
    when: windowShown
    visible: true
    width: 1600
    height: 900
    SettingsWindow { id: appWindow }
    SettingsBridge { id: bridge }
    Component {
        id: frame_component
        SettingsTabArea { width: testCase.width; height: testCase.height; isCurrent: true }
    }
    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", _settings_models.profiles)
    }
    function test_make() {
        _settings_models.clear()
        _settings_models.userCreated('{"Id":"u-1","Name":"admin","Role":"Voder"}')
        _settings_models.userCreated('{"Id":"u-2","Name":"op","Role":"Operator","Blocked":true}')
        _settings_models.mailCreated('{"Id":"m-1","UserAssignedName":"main","MailServerAddress":"smtp.example","Port":25,"Username":"bot","Password":"abc","SslTlsVersion":"TLS_v12_client"}')
        _settings_models.addProfile({ title: "Main pair", serverIpAddrA1: "127.0.0.1" })
        const frame = createTemporaryObject(frame_component, testCase)
        verify(frame)
        tryVerify(() => frame.pageAt(0) !== null && frame.pageAt(1) !== null && frame.pageAt(2) !== null)
        wait(500)
    }
}
