// BIFF record ids, in one table for the writer and the reader. Ids of older versions carry
// the version they belong to in a comment; where a record changed its id, both are here.
#pragma once

#include <cstdint>

namespace morvane::xls::biff {

enum RecordId : uint16_t {
    rDIMENSIONS2 = 0x0000, // BIFF2
    rBLANK2 = 0x0001,      // BIFF2
    rINTEGER2 = 0x0002,    // BIFF2
    rNUMBER2 = 0x0003,     // BIFF2
    rLABEL2 = 0x0004,      // BIFF2
    rBOOLERR2 = 0x0005,    // BIFF2
    rFORMULA = 0x0006,
    rSTRING2 = 0x0007, // BIFF2
    rEOF = 0x000A,
    rCALCCOUNT = 0x000C,
    rCALCMODE = 0x000D,
    rPRECISION = 0x000E,
    rREFMODE = 0x000F,
    rDELTA = 0x0010,
    rITERATION = 0x0011,
    rPROTECT = 0x0012,
    rPASSWORD = 0x0013,
    rHEADER = 0x0014,
    rFOOTER = 0x0015,
    rEXTERNCOUNT = 0x0016,
    rEXTERNSHEET = 0x0017,
    rNAME = 0x0018,
    rWINDOWPROTECT = 0x0019,
    rVERTICALPAGEBREAKS = 0x001A,
    rHORIZONTALPAGEBREAKS = 0x001B,
    rNOTE = 0x001C,
    rSELECTION = 0x001D,
    rDATEMODE = 0x0022,
    rEXTERNNAME = 0x0023,
    rLEFTMARGIN = 0x0026,
    rRIGHTMARGIN = 0x0027,
    rTOPMARGIN = 0x0028,
    rBOTTOMMARGIN = 0x0029,
    rPRINTHEADERS = 0x002A,
    rPRINTGRIDLINES = 0x002B,
    rFILEPASS = 0x002F,
    rFONT = 0x0031,
    rCONTINUE = 0x003C,
    rWINDOW1 = 0x003D,
    rBACKUP = 0x0040,
    rPANE = 0x0041,
    rCODEPAGE = 0x0042,
    rPLS = 0x004D,
    rDEFCOLWIDTH = 0x0055,
    rFILESHARING = 0x005B,
    rWRITEACCESS = 0x005C,
    rOBJ = 0x005D,
    rSAVERECALC = 0x005F,
    rCOLINFO = 0x007D,
    rRK3 = 0x007E, // BIFF3-4
    rGUTS = 0x0080,
    rWSBOOL = 0x0081,
    rGRIDSET = 0x0082,
    rHCENTER = 0x0083,
    rVCENTER = 0x0084,
    rBOUNDSHEET = 0x0085,
    rCOUNTRY = 0x008C,
    rHIDEOBJ = 0x008D,
    rPALETTE = 0x0092,
    rFNGROUPCOUNT = 0x009C,
    rSCL = 0x00A0,
    rSETUP = 0x00A1,
    rSHRFMLA = 0x00BC,
    rMULRK = 0x00BD,
    rMULBLANK = 0x00BE,
    rOBPROJ = 0x00D3,
    rRSTRING = 0x00D6,
    rBOOKBOOL = 0x00DA,
    rXF = 0x00E0,
    rINTERFACEHDR = 0x00E1,
    rINTERFACEEND = 0x00E2,
    rMERGEDCELLS = 0x00E5,
    rMSODRAWINGGROUP = 0x00EB,
    rMSODRAWING = 0x00EC,
    rMSODRAWINGSELECTION = 0x00ED,
    rSST = 0x00FC,
    rLABELSST = 0x00FD,
    rEXTSST = 0x00FF,
    rTABID = 0x013D,
    rUSESELFS = 0x0160,
    rDSF = 0x0161,
    rSUPBOOK = 0x01AE,
    rPROT4REV = 0x01AF,
    rDVAL = 0x01B2,
    rTXO = 0x01B6,
    rREFRESHALL = 0x01B7,
    rHLINK = 0x01B8,
    rCODENAME = 0x01BA,
    rPROT4REVPASS = 0x01BC,
    rDV = 0x01BE,
    rRECALCID = 0x01C1,
    rDIMENSIONS = 0x0200,
    rBLANK = 0x0201,
    rNUMBER = 0x0203,
    rLABEL = 0x0204,
    rBOOLERR = 0x0205,
    rSTRING = 0x0207,
    rFORMULA3 = 0x0206, // BIFF3
    rROW = 0x0208,
    rNAME3 = 0x0218,
    rARRAY = 0x0221,
    rEXTERNNAME3 = 0x0223,
    rDEFAULTROWHEIGHT = 0x0225,
    rTABLE = 0x0236,
    rFONT3 = 0x0231, // BIFF3-4
    rWINDOW2 = 0x023E,
    rXF3 = 0x0243, // BIFF3
    rRK = 0x027E,
    rSTYLE = 0x0293,
    rFORMULA4 = 0x0406, // BIFF4
    rFORMAT = 0x041E,
    rXF4 = 0x0443,      // BIFF4
    rSHRFMLA5 = 0x04BC, // BIFF5
    rBOF = 0x0809,
};

// Every BOF id (BIFF2 0x0009, BIFF3 0x0209, BIFF4 0x0409, BIFF5/8 0x0809) has this low byte.
inline constexpr uint8_t BofLowByte = 0x09;

// BOF substream types.
inline constexpr uint16_t BofGlobals = 0x0005;
inline constexpr uint16_t BofWorksheet = 0x0010;
inline constexpr uint16_t BofChart = 0x0020;

} // namespace morvane::xls::biff
