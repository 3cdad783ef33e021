import QtTest
import tolvane_common.gui as TolCommonUi

// The linter of Qt 6.4 does not follow a scoped enumeration to its values (Enums.DeviceType.KP404 is
// reported as an enum accessed from outside): the lines that name such values switch its type
// check off for themselves.
TestCase {
    name: "Singletons"

    function test_displayTextsAndLists() {
        compare(TolCommonUi.EnumConvert.deviceTypeToStr(TolCommonUi.Enums.DeviceType.Desktop), "Abonent") // qmllint disable type
        compare(TolCommonUi.EnumConvert.deviceTypeToStr(25), "")
        compare(TolCommonUi.EnumConvert.getAllDbgLevels().length, 6)
        const first = TolCommonUi.EnumConvert.getAllAudioResamplerTypes()[0]
        compare(first.number, -1)
        compare(first.string, "ByPass")
    }

    function test_scriptArraysBecomeArgumentLists() {
        const states = TolCommonUi.EnumConvert.getServerRedundancyStatesExcept(
                    [TolCommonUi.Enums.ServerRedundancyState.Inactive]) // qmllint disable type
        compare(states.length, 2)
        compare(states[0].number, TolCommonUi.Enums.ServerRedundancyState.Standby) // qmllint disable type
        compare(TolCommonUi.EnumConvert.getDeviceTypesSortedExcept().length, 25)
        const modes = TolCommonUi.EnumConvert.getIntercomOperationModesWithComments(
                    [TolCommonUi.Enums.IntercomOperationMode.ListenTap, TolCommonUi.Enums.IntercomOperationMode.Vox], true) // qmllint disable type
        compare(modes.length, 3)
        compare(modes[1].delegateRole, "separator")
    }

    function test_translatorValidatorAndHelper() {
        compare(TolCommonUi.EnumTranslator.getAllCombinedVariableType().length, 22)
        compare(TolCommonUi.EnumTranslator.getAllIntercomCommutationType()[0].role, "Voder")
        compare(TolCommonUi.Validator.getRtpRecvDelay(TolCommonUi.Enums.DeviceType.SipProxy), 60) // qmllint disable type
        compare(TolCommonUi.Validator.getAvailableRtpCodecs(TolCommonUi.Enums.DeviceType.KP412, // qmllint disable type
                                                            TolCommonUi.Enums.RtpPayloadProtocolVersion.CompressedLavx).length, 1) // qmllint disable type
        compare(TolCommonUi.Validator.getAvailableIoCount(TolCommonUi.Enums.DeviceType.SipProxy), ["16"]) // qmllint disable type
        compare(TolCommonUi.Helper.productName(), "tolvane")
        verify(!TolCommonUi.Helper.isQuarvel())
    }
}
