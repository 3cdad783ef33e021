import QtTest
import tolvane_common.gui as TolCommonUi

// The linter of Qt 6.4 does not follow a scoped enumeration to its values (Enums.DeviceType.KP404 is
// reported as an enum accessed from outside): the lines that name such values switch its type
// check off for themselves.
TestCase {
    name: "Enums"

    function test_scopedValuesResolve() {
        compare(TolCommonUi.Enums.DeviceType.KP404, 1) // qmllint disable type
        compare(TolCommonUi.Enums.DeviceType.Pandor, 24) // qmllint disable type
        compare(TolCommonUi.Enums.AudioResamplerType.ByPass, -1) // qmllint disable type
        compare(TolCommonUi.Enums.PflType.Listen, 1) // qmllint disable type
        compare(TolCommonUi.Enums.DeviceConnectionState.Connected, 2) // qmllint disable type
        compare(TolCommonUi.Enums.RtpPayloadProtocolVersion.MaxVersion, 5) // qmllint disable type
        compare(TolCommonUi.Enums.OpusAppType.RestrictedDelay, 2051) // qmllint disable type
        compare(TolCommonUi.Enums.DectClientStateParamId.DectBaseReset, 6) // qmllint disable type
    }

    function test_unscopedFormDoesNotResolve() {
        const enums = TolCommonUi.Enums
        compare(enums["KP404"], undefined)
        compare(enums["Active"], undefined)
    }

    function test_nativeValuesEqualTheScopedOnes() {
        compare(_native.deviceType, 10)
        verify(_native.deviceType === TolCommonUi.Enums.DeviceType.KP412) // qmllint disable type
        verify(_native.stateVariant === TolCommonUi.Enums.ServerRedundancyState.Active) // qmllint disable type
        verify(_native.resamplerVariant() === TolCommonUi.Enums.AudioResamplerType.ByPass) // qmllint disable type
    }
}
