// The list text reader on a file's bytes, then the writer: what was read must read back the same.
#include "ListRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    VYRIProgram::ProgramMap programs;
    QString errors;
    VYRProgramListFormat::parse(
        VYRProgramListFormat::decode(bytes), errors,
        [&programs](const std::shared_ptr<VYRSimpleProgram>& p) { programs.insert(p->getName(), p); });
    checkListRoundTrip(programs);
    return 0;
}
