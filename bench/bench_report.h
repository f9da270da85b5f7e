// The benchmark's figures: named sections of rows with numeric columns, printed as plain tables
// and written as JSON with the same names.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The report name of the picture on each planet texture unit, 0 to 5.
const char* planetMapName(size_t unit);

class BenchReport {
public:
    struct Row {
        std::string name;
        std::vector<std::pair<std::string, double>> values;
    };
    struct Section {
        std::string name;
        std::vector<Row> rows;
    };

    // Descriptive lines such as the renderer and the screen size, printed first.
    void addFact(const std::string& name, const std::string& value);
    // Adds a row to the named section, which is made when first used. Every row of a section
    // should have the same columns.
    void addRow(const std::string& section, const std::string& row,
        std::vector<std::pair<std::string, double>> values);

    void printTables(std::ostream& out) const;
    void writeJson(std::ostream& out) const;

private:
    std::vector<std::pair<std::string, std::string>> facts;
    std::vector<Section> sections;
};
