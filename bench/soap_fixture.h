#pragma once
// The record both SOAP benchmarks work on: a load-integration record with every property set and
// 150 items per array at the top (about 14 MB of XML).
#include <QByteArray>

#include "platform/soap/message.h"

namespace ordax::bench {

const soap::UnitInfo& cargas();
const soap::ClassInfo& cargaIntegracao();
const soap::Remotable& fullRecord();
const QByteArray& fullText();  // fullRecord() as written by the runtime
soap::ReaderLimits roomy();    // limits that take fullText()

}  // namespace ordax::bench
