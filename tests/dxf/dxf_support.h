// Helpers of the DXF tests: pieces of a drawing by section, table and record, the values of
// one group code, and ezdxf's check of a drawing against the map dump.
#pragma once

#include <string>
#include <vector>

class CQuokkaMapControl;

// The groups of section NAME after its name, up to its ENDSEC (exclusive); "" when absent.
std::string Section(const std::string& dxf, const std::string& name);
// The groups of table NAME from its first record up to its ENDTAB (exclusive).
std::string Table(const std::string& dxf, const std::string& name);
// The groups of table NAME before its first record.
std::string TableHead(const std::string& dxf, const std::string& name);
// The record of table TYPE whose name (group 2) is NAME, up to the next record.
std::string Record(const std::string& dxf, const std::string& type, const std::string& name);
// The values of the groups with this code, in order.
std::vector<std::string> Groups(const std::string& groups, int code);

// Writes the map's DXF and dump into the folder and runs scripts/check_dxf.py on them
// with the system's python (and renders a PNG when one is named): its output and errors.
std::string CheckDxfFiles(const std::string& dxf, const std::string& dump,
                          const std::string& png = "");
std::string CheckWithEzdxf(const CQuokkaMapControl& map, const std::string& dir);
