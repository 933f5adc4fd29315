#pragma once

// Keys of the choice made in the "Create new program" dialog.
class VYRProgramCreateDataTraits
{
public:
    enum Key : int {
        // 0 a frequency table (simple program), 1 a combination of existing programs.
        ProgramType = 1
    };

    enum ProgramTypeValue : int { FrequencyTable = 0, Combination = 1 };
};
