pragma Singleton
import QtQuick
import tolvane_common.gui as TolCommonUi

// Device type tests shared by the devices tab and its lists.
QtObject {
    // Whether a device is a virtual device or a media service. The type names are looked up once
    // per test, not per device: thousands of devices may be selected.
    function virtualOrMediaTest() {
        const virtual = TolCommonUi.Enums.DeviceType.Virtual // qmllint disable type
        const media = TolCommonUi.Enums.DeviceType.Pandor // qmllint disable type
        return obj => {
            if (!obj)
                return false
            const type = obj.deviceType
            return type === virtual || type === media
        }
    }
    function anyVirtualOrMediaService(objects) { return !!objects && objects.some(virtualOrMediaTest()) }
}
